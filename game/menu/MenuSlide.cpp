/*
 * Moves a page along local x and leaves its deactivation to a delayed call by name; park comes
 * first, because it supplies the position that open needs.
 */
#include "game/menu/MenuSlide.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/tween/Tween.h"

namespace ws {

Vec3 MenuSlide::park(Component& page) {
    Transform& t = page.transform();
    const Vec3 shown = t.localPosition();
    t.setLocalPosition(Vec3(kHiddenX, shown.y, shown.z));
    return shown;
}

void MenuSlide::open(Component& page, const Vec3& shown) {
    Tween::moveX(page.object(), shown.x,
                 {.duration = kOpenTime, .delay = kOpenDelay, .ease = Ease::OutBack, .local = true});
}

void MenuSlide::close(Component& page, Ease ease) {
    Tween::moveX(page.object(), kHiddenX, {.duration = kCloseTime, .ease = ease, .local = true});
    disableLater(page);
}

void MenuSlide::disableLater(Component& page) {
    // Without the cancel, closes at 0 and 0.1 seconds would also fire at 0.15, before the second
    // slide ends at 0.25.
    page.cancelInvoke("Disableit");
    page.invoke("Disableit", kCloseTime);
}

}  // namespace ws
