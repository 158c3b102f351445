#pragma once
#include <memory>

namespace ws {

// Shared between an object or component and every handle to it; cleared when
// the target is really destroyed, so handles read as absent afterwards.
struct LifeToken {
    bool alive = true;
};

// An alive-testable handle to an object or component. Never dangles: once its
// target is destroyed it reads as absent.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    Ref(U* target) : ptr_(target), life_(target ? target->lifeToken() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.rawPointer()), life_(other.token()) {}

    bool alive() const { return ptr_ && life_ && life_->alive; }
    explicit operator bool() const { return alive(); }
    T* get() const { return alive() ? ptr_ : nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    T* rawPointer() const { return ptr_; }
    const std::shared_ptr<LifeToken>& token() const { return life_; }

    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* checked() const;
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

// Using a dead handle is a content error: it ends the running operation.
[[noreturn]] void throwDeadReference();

template <class T>
T* Ref<T>::checked() const {
    if (!alive()) throwDeadReference();
    return ptr_;
}

}  // namespace ws
