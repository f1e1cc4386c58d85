#pragma once
// What the networks put on the screen: at most one full-screen card (an
// interstitial or a video) and the banner. A card stays up until it is
// closed: by its close button or the back key in the window build, by the
// driver's `ad close`, or, headless, by itself once its show time has passed.
// A card asked for while another is up waits behind it and comes up when it
// closes, as a phone stacks full-screen ads: no show is ever dropped, so the
// network that asked always hears its card open and close.
#include "platform/ads/ad_timeline.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tb::sdk {

enum class BannerEdge { Top, Bottom };

struct ShownAd {
    std::string network;  // "Chartboost", "AdMob"
    std::string kind;     // "interstitial", "video"
    double showSeconds = 3.0;
    // Called once when the card comes up: at once, or when the cards before it have closed.
    std::function<void()> onShown;
    // Called once when the card goes; true when it stayed up to its end.
    std::function<void(bool watchedToEnd)> onClosed;
};

class AdScreen {
public:
    // Called at every frame start while a card is up, to let the card take
    // the frame's back key and taps before the game sees them.
    using CardFrame = std::function<void(AdScreen&)>;

    AdScreen(AdTimeline& timeline, bool headless, CardFrame cardFrame = {})
        : timeline_(timeline), headless_(headless), cardFrame_(std::move(cardFrame)) {}

    void show(ShownAd ad);
    void close();
    bool cardUp() const { return card_.has_value(); }

    // For the window build's drawing of the card and its countdown.
    struct CardView {
        std::string network;
        std::string kind;
        double secondsLeft = 0.0;
    };
    std::optional<CardView> card() const;

    // Reference pixels, y down.
    struct Rect {
        float x0, y0, x1, y1;
    };
    // The screen the card and banner cover, and the part of it clear of
    // notches and rounded corners, where the close button goes: the game's
    // layout screen, which follows the window's shape (1280x720 until told).
    void setScreen(Rect whole, Rect safe) {
        whole_ = whole;
        safe_ = safe;
    }
    Rect whole() const { return whole_; }
    // The card's close button, at the safe area's left, below the band at
    // the top where the game keeps its own buttons (the play screen's bar,
    // the menus' back, sound and page buttons, the predators' tips): a tap
    // meant for a card that did not come, or that has just gone, presses
    // nothing of the game.
    Rect closeButton() const { return {safe_.x0 + 20.0f, safe_.y0 + 140.0f, safe_.x0 + 100.0f, safe_.y0 + 220.0f}; }
    bool onCloseButton(float x, float y) const {
        const Rect c = closeButton();
        return x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
    }

    void showBanner(int bannerId, BannerEdge edge) {
        banners_[bannerId] = edge;
        lastBanner_ = bannerId;
    }
    void hideBanner(int bannerId);
    std::optional<BannerEdge> banner() const;  // the edge the visible banner takes

private:
    struct Card {
        ShownAd ad;
        double shownAt = 0.0;
        int id = 0;
    };
    void bringUpNext();
    void finish(bool watchedToEnd);
    void watch(int cardId);

    AdTimeline& timeline_;
    bool headless_;
    CardFrame cardFrame_;
    std::optional<Card> card_;
    std::deque<ShownAd> waiting_;
    int nextCardId_ = 1;
    std::map<int, BannerEdge> banners_;
    int lastBanner_ = 0;
    Rect whole_{0.0f, 0.0f, 1280.0f, 720.0f};
    Rect safe_ = whole_;
};

}  // namespace tb::sdk
