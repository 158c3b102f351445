#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace ws {

// Owns records addressed by (index, generation) handles. Freed slots are reused
// last-freed first, so the same sequence of calls always yields the same handles.
template <class T, class Id>
class SlotMap {
public:
    template <class... Args>
    std::pair<Id, T*> emplace(Args&&... args) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back(Slot{});
        }
        Slot& slot = slots_[index];
        slot.generation = nextGeneration(slot.generation);
        slot.item = std::make_unique<T>(std::forward<Args>(args)...);
        return {Id{index, slot.generation}, slot.item.get()};
    }

    T* get(Id id) const {
        if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.item.get() : nullptr;
    }

    // Releases the record and returns it, so the caller can unhook it before it dies.
    std::unique_ptr<T> take(Id id) {
        if (get(id) == nullptr) return nullptr;
        Slot& slot = slots_[id.index];
        free_.push_back(id.index);
        return std::move(slot.item);
    }

    // Visits live records in slot order.
    template <class F>
    void forEach(F&& f) const {
        for (const Slot& slot : slots_) {
            if (slot.item) f(*slot.item);
        }
    }

    std::size_t size() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        std::unique_ptr<T> item;
        std::uint32_t generation = 0;
    };
    static std::uint32_t nextGeneration(std::uint32_t g) { return g + 1 == 0 ? 1 : g + 1; }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace ws
