#pragma once
// The pairs of colliders touching, by pair key, carried from one physics step
// to the next. A step marks every pair it finds; the pairs left unmarked at
// its end are the ones that ended. Most pairs last many steps, so finding one
// is a hash probe rather than a place in a sorted list: the step needs no
// sort of its pairs, and a pair met twice in one step is simply met again.
//
// Memory grows only when more pairs touch than ever before.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tb {

class ContactSet {
public:
    ContactSet();

    // Starts a step: the marks of the last one stop counting.
    void beginStep() {
        ++step_;
        marked_ = 0;
    }
    std::uint32_t step() const { return step_; }  // 1 in the first step
    // Whether every pair was marked in this step or is one of `held` pairs
    // kept by their holders: then dropUnmarked would drop nothing.
    bool allKept(std::uint32_t held) const { return marked_ + held == pairs_.size(); }
    // Marks the pair as touching in this step; true when it was not touching
    // at the end of the last one (it is new).
    [[gnu::always_inline]] bool mark(std::uint64_t key) {
        bool added;
        markAt(key, added);
        return added;
    }
    // The same, starting from where the pair was the last time (`hint`, any
    // number: it is checked by key), which it then updates: a caller that
    // meets the same pair every step skips the probe.
    [[gnu::always_inline]] bool mark(std::uint64_t key, std::uint32_t& hint) { return markFor(key, hint, 0); }
    // The same for a pair a holder (any number above 0) keeps: while the
    // holder's own checks say nothing about the pair changed, the pair holds
    // in the steps it is not marked in (dropUnmarked asks). Any other mark
    // of the pair ends that.
    [[gnu::always_inline]] bool markFor(std::uint64_t key, std::uint32_t& hint, std::uint32_t holder) {
        if (hint < pairs_.size() && pairs_[hint].key == key) {
            marked_ += pairs_[hint].step != step_;
            pairs_[hint].step = step_;
            pairs_[hint].holder = holder;
            return false;
        }
        bool added;
        hint = markAt(key, added);
        pairs_[hint].holder = holder;
        return added;
    }
    // Drops the pairs neither marked since beginStep nor kept by their holder
    // (`holds(holder)`), in no particular order.
    template <class F, class H>
    void dropUnmarked(F&& ended, H&& holds);
    template <class F>
    void dropUnmarked(F&& ended) {
        dropUnmarked(ended, [](std::uint32_t) { return false; });
    }
    // The pairs dropUnmarked would drop (the check behind allKept).
    template <class H>
    std::size_t countUnkept(H&& holds) const {
        std::size_t n = 0;
        for (const Pair& p : pairs_) n += !kept(p, holds);
        return n;
    }
    // Drops the pairs for which pred holds, without marks or events.
    template <class P>
    void dropIf(P&& pred);

    bool contains(std::uint64_t key) const { return find(key) != kNone; }
    std::size_t size() const { return pairs_.size(); }

private:
    struct Pair {
        std::uint64_t key;
        std::uint32_t step;        // the step it was last marked in
        std::uint32_t holder = 0;  // 0: none (markFor)
    };
    static constexpr std::uint32_t kNone = 0xffffffffu;
    // Marked in this step, or held by its holder.
    template <class H>
    bool kept(const Pair& p, H& holds) const {
        return p.step == step_ || (p.holder != 0 && holds(p.holder));
    }

    static std::uint32_t hash(std::uint64_t key) {
        return static_cast<std::uint32_t>((key * 0x9e3779b97f4a7c15ull) >> 32);
    }
    [[gnu::always_inline]] std::uint32_t find(std::uint64_t key) const {  // index into pairs_, or kNone
        for (std::uint32_t h = hash(key) & mask_;; h = (h + 1) & mask_) {
            const std::uint32_t i = table_[h];
            if (i == kNone || pairs_[i].key == key) return i;
        }
    }
    [[gnu::noinline]] void insert(std::uint64_t key);
    // Both marks: the pair's index, inserted if new (`added` says so).
    [[gnu::always_inline]] std::uint32_t markAt(std::uint64_t key, bool& added) {
        const std::uint32_t i = find(key);
        added = i == kNone;
        if (added) {
            insert(key);
            return static_cast<std::uint32_t>(pairs_.size() - 1);
        }
        marked_ += pairs_[i].step != step_;
        pairs_[i].step = step_;
        pairs_[i].holder = 0;
        return i;
    }
    void dropAt(std::uint32_t index);
    void grow();

    std::vector<Pair> pairs_;
    std::vector<std::uint32_t> table_;  // open addressing: index into pairs_, or kNone
    std::uint32_t mask_ = 0;
    std::uint32_t step_ = 0;
    std::uint32_t marked_ = 0;  // pairs marked in this step, each once
};

template <class F, class H>
void ContactSet::dropUnmarked(F&& ended, H&& holds) {
    for (std::uint32_t i = 0; i < pairs_.size();) {
        if (kept(pairs_[i], holds)) {
            ++i;
            continue;
        }
        ended(pairs_[i].key);
        dropAt(i);  // the last pair moves into i: look at i again
    }
}

template <class P>
void ContactSet::dropIf(P&& pred) {
    for (std::uint32_t i = 0; i < pairs_.size();) {
        if (pred(pairs_[i].key))
            dropAt(i);
        else
            ++i;
    }
}

}  // namespace tb
