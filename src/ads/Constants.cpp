/*
 * Gives the analytics category and action names their text, one definition for each static member
 * the header declares. They are std::string objects built at program start, so a static object in
 * another source file must not read them in its own constructor, where they may not be built yet.
 */
#include "ads/Constants.h"

namespace tb::game {

// The one value here spelled with an underscore; the others use spaces or a single word.
const std::string Constants::GA_CATEGORY_TYPE_GAMEPLAY = "Game_Play";
const std::string Constants::GA_CATEGORY_TYPE_ENGAGEMENT = "Engagement";
const std::string Constants::GA_CATEGORY_TYPE_MONETIZATION = "Monetization";
const std::string Constants::GA_CATEGORY_TYPE_CROSSPROMO = "Cross Promotion";
const std::string Constants::GA_CATEGORY_TYPE_NETWORKING = "Networking";
const std::string Constants::GA_CATEGORY_TYPE_IAP = "IAP";
const std::string Constants::GA_CATEGORY_TYPE_QUILLET = "Quillet";
const std::string Constants::GA_ACTION_TYPE_IAP_STORE = "Store";
const std::string Constants::GA_ACTION_TYPE_IAP_PURCHASE = "Purchase Dialog";
const std::string Constants::GA_ACTION_TYPE_IAP_SUCCESS = "Purchase Successful";
const std::string Constants::GA_ACTION_TYPE_SHARE = "Share";
const std::string Constants::GA_ACTION_TYPE_AD_REQUESTED = "Ad Requested";
const std::string Constants::GA_ACTION_TYPE_AD_SHOWCALL = "Ad Show Call";
const std::string Constants::GA_ACTION_TYPE_AD_FAILED = "Ad Failed";
const std::string Constants::GA_ACTION_TYPE_AD_SERVED = "Ad Served";
const std::string Constants::GA_ACTION_TYPE_AD_CLICKED = "Ad Clicked";
const std::string Constants::GA_ACTION_TYPE_BUTTON = "Button";

}  // namespace tb::game
