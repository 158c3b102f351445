#pragma once
#include <memory>
#include <typeindex>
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
        auto it = index_.find(typeid(T));
        return it == index_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    T* add(std::shared_ptr<T> item) {
        T* raw = item.get();
        if (index_.count(typeid(T))) remove<T>();
        index_[typeid(T)] = raw;
        order_.emplace_back(typeid(T), std::shared_ptr<void>(std::move(item)));
        return raw;
    }
    template <class T>
    void remove() {
        index_.erase(typeid(T));
        for (auto it = order_.begin(); it != order_.end(); ++it) {
            if (it->first == typeid(T)) {
                order_.erase(it);
                break;
            }
        }
    }
    void clear() {
        index_.clear();
        while (!order_.empty()) order_.pop_back();
    }

private:
    std::unordered_map<std::type_index, void*> index_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> order_;
};

}  // namespace ws
