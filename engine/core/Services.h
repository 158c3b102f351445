#pragma once
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ws {

// One instance per type of each engine service (physics world, input, audio, store...).
// Services are released in the reverse order of their addition.
class Services {
public:
    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    ~Services() { clear(); }

    template <class T>
    T* get() const {
        // Looked up by the address of the type's info first: components ask every frame,
        // and the type's name is hashed and compared only on a type's first request (two
        // libraries may hold two copies of one type's info, so the name decides).
        const std::type_info* type = &typeid(T);
        if (auto fast = byAddress_.find(type); fast != byAddress_.end()) return static_cast<T*>(fast->second);
        auto it = index_.find(typeid(T));
        void* found = it == index_.end() ? nullptr : it->second;
        byAddress_.emplace(type, found);
        return static_cast<T*>(found);
    }
    template <class T>
    T* add(std::shared_ptr<T> item) {
        byAddress_.clear();
        T* raw = item.get();
        if (index_.count(typeid(T))) remove<T>();
        index_[typeid(T)] = raw;
        order_.emplace_back(typeid(T), std::shared_ptr<void>(std::move(item)));
        return raw;
    }
    template <class T>
    void remove() {
        byAddress_.clear();
        index_.erase(typeid(T));
        for (auto it = order_.begin(); it != order_.end(); ++it) {
            if (it->first == typeid(T)) {
                order_.erase(it);
                break;
            }
        }
    }
    void clear() {
        byAddress_.clear();
        index_.clear();
        while (!order_.empty()) order_.pop_back();
    }

private:
    std::unordered_map<std::type_index, void*> index_;
    mutable std::unordered_map<const std::type_info*, void*> byAddress_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> order_;
};

}  // namespace ws
