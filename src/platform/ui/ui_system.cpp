/*
 * Stores a new language or text scale, then has the whole world's texts localized with both, or
 * localizes just the given roots; an unknown language or an unchanged value does nothing.
 */
#include "platform/ui/ui_system.h"

#include "platform/core/engine_services.h"
#include "platform/ui/localize.h"

namespace tb {

void UiSystem::setLanguage(const std::string& code) {
    if (!texts_.has(code) || code == texts_.current()) return;
    texts_.setCurrent(code);
    localizeTexts(engine_.world(), texts_, textScale_);
}

void UiSystem::setTextScale(float scale) {
    if (scale == textScale_) return;
    textScale_ = scale;
    localizeTexts(engine_.world(), texts_, textScale_);
}

void UiSystem::localize(const std::vector<ObjectId>& roots) {
    localizeTexts(engine_.world(), roots, texts_, textScale_);
}

}  // namespace tb
