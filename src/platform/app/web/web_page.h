#pragma once
// The page around the game (web/library_tidebite.js): the browser's history
// as the back key, sound unlocked by the first touch, the store copied to
// IndexedDB, the turn-your-phone cover, new tabs, the screen wake lock,
// vibration, the goodbye screen and the languages the browser asks for.
extern "C" {
// Traps the back button, unlocks sound on the first touch or key, and keeps
// the browser's own gestures (scroll, pinch) off the page.
void tb_page_install(void* session);
// Back-button presses since the last call.
int tb_page_take_back_presses(void);
// Copies the in-memory file system's save folder to IndexedDB.
void tb_page_flush_store(void);
// 1 while the page is taller than wide (it then asks for the phone to be turned).
int tb_page_upright(void);
// Opens `address` in a new tab; 0 when the browser blocked it.
int tb_page_open(const char* address);
// Asks for (1) or lets go of (0) the screen wake lock.
void tb_page_keep_awake(int on);
// Buzzes the phone for `milliseconds` where the browser can; else nothing.
void tb_page_vibrate(int milliseconds);
// Replaces the game with the goodbye screen.
void tb_page_goodbye(void);
// 1 when the page's main pointer is a finger (a phone or a tablet).
int tb_page_touch_screen(void);
// navigator.languages joined by commas, most wanted first (free() it).
char* tb_page_languages(void);
}
