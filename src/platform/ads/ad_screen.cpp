/*
 * Runs the card queue and tracks the visible banners. A shown ad joins the queue, comes up when no
 * card is in the way, and leaves through finish, which brings up the next one. Timeline callbacks
 * carry the card's id, so one left over from a closed card does nothing to its successor.
 */
#include "platform/ads/ad_screen.h"

#include <algorithm>

namespace tb::sdk {

namespace {
// A close in the same frame as the end of the show time counts as watched.
constexpr double kEndSlack = 1e-6;
}  // namespace

void AdScreen::show(ShownAd ad) {
    waiting_.push_back(std::move(ad));
    bringUpNext();
}

// The card's show time, and the headless self-close, count from here.
void AdScreen::bringUpNext() {
    if (card_ || waiting_.empty()) return;
    ShownAd ad = std::move(waiting_.front());
    waiting_.pop_front();
    const int id = nextCardId_++;
    const double seconds = ad.showSeconds;
    auto onShown = std::move(ad.onShown);
    card_ = Card{std::move(ad), timeline_.now(), id};
    if (headless_)
        timeline_.after(seconds, [this, id] {
            if (card_ && card_->id == id) finish(true);
        });
    watch(id);
    // Called last from a local, since the callback may close this very card and destroy what card_
    // holds.
    if (onShown) onShown();
}

void AdScreen::watch(int cardId) {
    timeline_.after(0.0, [this, cardId] {
        if (!card_ || card_->id != cardId) return;
        if (cardFrame_) cardFrame_(*this);
        if (card_ && card_->id == cardId) watch(cardId);
    });
}

void AdScreen::close() {
    if (!card_) return;
    finish(timeline_.now() - card_->shownAt + kEndSlack >= card_->ad.showSeconds);
}

void AdScreen::finish(bool watchedToEnd) {
    auto onClosed = std::move(card_->ad.onClosed);
    // Cleared before the callback, so a show made from onClosed finds the screen free; the
    // bringUpNext below then does nothing.
    card_.reset();
    if (onClosed) onClosed(watchedToEnd);
    bringUpNext();
}

std::optional<AdScreen::CardView> AdScreen::card() const {
    if (!card_) return std::nullopt;
    const double left = card_->ad.showSeconds - (timeline_.now() - card_->shownAt);
    return CardView{card_->ad.network, card_->ad.kind, std::max(0.0, left)};
}

void AdScreen::hideBanner(int bannerId) { banners_.erase(bannerId); }

std::optional<BannerEdge> AdScreen::banner() const {
    if (banners_.empty()) return std::nullopt;
    // The banner shown last wins; if it has been hidden, the highest remaining id takes over.
    auto it = banners_.find(lastBanner_);
    return it != banners_.end() ? it->second : banners_.rbegin()->second;
}

}  // namespace tb::sdk
