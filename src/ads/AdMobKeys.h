#pragma once
// A pair of unit identifiers; kept for scenes that carry one, read by nothing.
#include <string>

namespace tb::game {

struct AdMobKeys {
    std::string bannerID;
    std::string interstiaialID;
};

}  // namespace tb::game
