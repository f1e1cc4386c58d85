/*
 * Checks how the default preference path is chosen from two values passed in as arguments, so no
 * environment variable has to be changed. An absolute data folder wins, then the home folder, then
 * a relative path.
 */
#include "platform/prefs/prefs_path.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

TEST(PrefsPath, FollowsTheXdgDataFolderThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // A trailing slash is not doubled, and an empty data folder counts as unset.
    const Case cases[] = {
        {"/data", "/home/mo", "/data/tidebite/prefs"},
        {"/data/", "/home/mo", "/data/tidebite/prefs"},
        {nullptr, "/home/mo", "/home/mo/.local/share/tidebite/prefs"},
        {"", "/home/mo/", "/home/mo/.local/share/tidebite/prefs"},
        {"relative/data", "/home/mo", "/home/mo/.local/share/tidebite/prefs"},  // ignored, as XDG says
        {nullptr, "/", "/.local/share/tidebite/prefs"},
        {nullptr, nullptr, "tidebite/prefs"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(defaultPrefsPath(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace tb
