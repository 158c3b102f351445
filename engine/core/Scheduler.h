#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/Ref.h"

namespace ws {

class Component;

// Delayed calls by method name on scaled time. Calls are kept in due order and
// indexed by (component, name), so scheduling, cancelling and the pending test
// are logarithmic in the number of pending calls.
class Scheduler {
public:
    void schedule(Component& target, std::string_view method, double due, long long frame);
    void cancel(const Component& target, std::string_view method);
    void cancelAll(const Component& target);
    bool pending(const Component& target, std::string_view method) const;
    size_t size() const { return byDue_.size(); }

    struct Call {
        Ref<Component> target;
        std::string method;
    };
    // Removes and returns the earliest call due at `now` that was scheduled before frame
    // `frame`. Taken one at a time, so a call that cancels others stops them from running.
    std::optional<Call> takeNextDue(double now, long long frame);
    void clear();

private:
    struct Entry {
        Ref<Component> target;
        const Component* key;
        std::string method;
        long long frame;
    };
    using DueKey = std::pair<double, unsigned long long>;  // due time, sequence number
    using NameKey = std::tuple<const Component*, std::string, double, unsigned long long>;
    std::map<DueKey, Entry> byDue_;
    std::map<NameKey, DueKey, std::less<>> byName_;
    unsigned long long seq_ = 0;
};

}  // namespace ws
