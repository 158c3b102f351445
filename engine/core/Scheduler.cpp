/*
 * Keeps delayed calls in two maps that must change together: one sorted by due time and sequence
 * number, the other by component, method name and that same pair. Each entry of the second stores
 * its key in the first, which lets a cancel by name remove the call from both.
 */
#include "engine/core/Scheduler.h"

#include <limits>

#include "engine/core/Component.h"

namespace ws {

void Scheduler::schedule(Component& target, std::string_view method, double due, long long frame) {
    // The sequence number makes keys unique and runs calls with equal due times in the order they
    // were scheduled.
    DueKey dk{due, seq_++};
    byDue_.emplace(dk, Entry{Ref<Component>(&target), &target, std::string(method), frame});
    byName_.emplace(NameKey{&target, std::string(method), dk.first, dk.second}, dk);
}

void Scheduler::cancel(const Component& target, std::string_view method) {
    // Minus infinity sorts before any finite due time, so the search lands on the first call of
    // this name.
    NameKey lo{&target, std::string(method), -std::numeric_limits<double>::infinity(), 0};
    auto it = byName_.lower_bound(lo);
    while (it != byName_.end() && std::get<0>(it->first) == &target && std::get<1>(it->first) == method) {
        byDue_.erase(it->second);
        it = byName_.erase(it);
    }
}

void Scheduler::cancelAll(const Component& target) {
    NameKey lo{&target, std::string(), -std::numeric_limits<double>::infinity(), 0};
    auto it = byName_.lower_bound(lo);
    while (it != byName_.end() && std::get<0>(it->first) == &target) {
        byDue_.erase(it->second);
        it = byName_.erase(it);
    }
}

bool Scheduler::pending(const Component& target, std::string_view method) const {
    NameKey lo{&target, std::string(method), -std::numeric_limits<double>::infinity(), 0};
    auto it = byName_.lower_bound(lo);
    return it != byName_.end() && std::get<0>(it->first) == &target && std::get<1>(it->first) == method;
}

std::optional<Scheduler::Call> Scheduler::takeNextDue(double now, long long frame) {
    for (auto it = byDue_.begin(); it != byDue_.end() && it->first.first <= now; ++it) {
        if (it->second.frame >= frame) continue;  // scheduled during this frame: runs at the next update
        Entry& e = it->second;
        // Must come before the moves below, because the key is rebuilt from the entry's method
        // name.
        byName_.erase(NameKey{e.key, e.method, it->first.first, it->first.second});
        Call call{std::move(e.target), std::move(e.method)};
        byDue_.erase(it);
        return call;
    }
    return std::nullopt;
}

void Scheduler::clear() {
    byDue_.clear();
    byName_.clear();
}

}  // namespace ws
