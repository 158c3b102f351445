/*
 * Keeps pairs of owner and presenter, drops those whose owner has died, then calls the presenters
 * whose owner is active and enabled.
 */
#include "engine/render/Presenter.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace ws {

PresenterList* PresenterList::of(Engine& engine) { return engine.services().get<PresenterList>(); }

void PresenterList::add(Component& owner, Presenter& presenter) {
    // The alive check matters because a new component can reuse a dead owner's address.
    for (auto& [ref, p] : entries_)
        if (p == &presenter && ref.rawPointer() == &owner && ref.alive()) return;
    entries_.emplace_back(Ref<Component>(&owner), &presenter);
}

void PresenterList::run(float realSeconds) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e.first.alive(); }),
                   entries_.end());
    // A presenter may add another: iterate by index over what was there.
    const size_t n = entries_.size();
    // Presenters added during the loop wait for the next run; the second bound covers a list that
    // shrinks meanwhile.
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Component* owner = entries_[i].first.get();
        if (owner && owner->isActiveAndEnabled()) entries_[i].second->present(realSeconds);
    }
}

}  // namespace ws
