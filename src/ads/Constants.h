#pragma once
// Analytics category and action names. Nothing sends analytics events yet;
// the names are fixed here so that whatever sends them uses one vocabulary.
#include <string>

namespace tb::game {

class Constants {
public:
    static const std::string GA_CATEGORY_TYPE_GAMEPLAY;
    static const std::string GA_CATEGORY_TYPE_ENGAGEMENT;
    static const std::string GA_CATEGORY_TYPE_MONETIZATION;
    static const std::string GA_CATEGORY_TYPE_CROSSPROMO;
    static const std::string GA_CATEGORY_TYPE_NETWORKING;
    static const std::string GA_CATEGORY_TYPE_IAP;
    static const std::string GA_CATEGORY_TYPE_QUILLET;
    static const std::string GA_ACTION_TYPE_IAP_STORE;
    static const std::string GA_ACTION_TYPE_IAP_PURCHASE;
    static const std::string GA_ACTION_TYPE_IAP_SUCCESS;
    static const std::string GA_ACTION_TYPE_SHARE;
    static const std::string GA_ACTION_TYPE_AD_REQUESTED;
    static const std::string GA_ACTION_TYPE_AD_SHOWCALL;
    static const std::string GA_ACTION_TYPE_AD_FAILED;
    static const std::string GA_ACTION_TYPE_AD_SERVED;
    static const std::string GA_ACTION_TYPE_AD_CLICKED;
    static const std::string GA_ACTION_TYPE_BUTTON;
};

}  // namespace tb::game
