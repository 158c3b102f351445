/*
 * Builds advertisement cards and a banner out of ordinary UI objects, each on a canvas of its own.
 * Showing a full-screen card first closes the previous one, then stops game time and builds the
 * new layer; closing destroys the layer and restores the time scale. card_ names the card that is
 * up, and the button and countdown callbacks compare against it so that a card already closed does
 * nothing. The banner is tracked separately and leaves time running.
 */
#include "game/ads/AdCards.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdCountdown.h"

namespace ws {
namespace {

// With equal anchors, size is the full size of the element; with anchors 0 and 1 it is added to
// the parent's size.
ui::RectTransform* place(Object& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 at) {
    auto* r = o.addComponent<ui::RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->sizeDelta = size;
    r->setAnchoredPosition(at);
    return r;
}

// The text box is one and a half times the font size high, so size 40 gives 60. Labels are not
// raycast targets, which leaves presses to the image behind them.
ui::Text* label(Engine& e, Object& parent, const char* name, const std::string& text, float size, Vec2 at) {
    Object* o = e.createObject(name, &parent);
    place(*o, Vec2(0.5f), Vec2(0.5f), Vec2(1400.0f, size * 1.5f), at);
    auto* t = o->addComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = ui::TextAlign::Center;
    t->verticalAlignment = ui::TextVerticalAlign::Middle;
    t->raycastTarget = false;
    return t;
}

}  // namespace

AdCards* AdCards::install(Engine& engine) { return engine.services().add<AdCards>(std::make_shared<AdCards>(engine)); }

Object* AdCards::makeLayer(const char* name, int sortOrder) {
    Object* root = engine_.createObject(name);
    // An ad asked for on the way out of a level must outlive the scene load.
    engine_.dontDestroyOnLoad(*root);
    root->addComponent<ui::Canvas>()->sortOrder = sortOrder;
    return root;
}

void AdCards::pauseGame() {
    // As a phone's ad layer does: the game stands still under a full-screen card.
    if (!card_) resumeScale_ = engine_.time().timeScale();
    engine_.time().setTimeScale(0.0f);
}

void AdCards::showInterstitial(std::function<void()> onClosed) {
    // Runs before pauseGame so that the time scale is restored first and the real value is saved
    // again.
    close();
    pauseGame();
    Object* root = makeLayer("Adcard", kSortOrder);
    card_ = root;
    Object* back = engine_.createObject("Backdrop", root);
    place(*back, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
    back->addComponent<ui::Image>()->color = Color(0.08f, 0.1f, 0.16f, 0.96f);  // also keeps presses off the game
    label(engine_, *root, "Title", "Advertisement", 72.0f, Vec2(0.0f, 60.0f));
    label(engine_, *root, "Note", "Your ad could be here", 40.0f, Vec2(0.0f, -40.0f));

    Object* closeButton = engine_.createObject("Close", root);
    // A 120 by 120 button whose centre is 90 in from the top right corner, which leaves a margin
    // of 90 - 60 = 30.
    place(*closeButton, Vec2(1.0f), Vec2(1.0f), Vec2(120.0f), Vec2(-90.0f, -90.0f));
    closeButton->addComponent<ui::Image>()->color = Color(0.85f, 0.2f, 0.2f, 1.0f);
    label(engine_, *closeButton, "X", "X", 64.0f, Vec2(0.0f));
    auto* button = closeButton->addComponent<ui::Button>();
    Ref<Object> self = root;
    button->addClickListener([this, self, onClosed = std::move(onClosed)] {
        // Ignores a click on a card that is gone or has been replaced, so onClosed runs at most
        // once per card.
        if (!self || card_ != self) return;
        // Closed first, so onClosed runs with the time scale restored and may show another card
        // without losing it.
        close();
        if (onClosed) onClosed();
    });
}

void AdCards::showRewarded(float seconds, std::function<void()> onEarned, std::function<void()> onClosed) {
    close();
    pauseGame();
    Object* root = makeLayer("Adcard", kSortOrder);
    card_ = root;
    Object* back = engine_.createObject("Backdrop", root);
    place(*back, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
    back->addComponent<ui::Image>()->color = Color(0.1f, 0.14f, 0.1f, 0.96f);
    label(engine_, *root, "Title", "Rewarded video", 72.0f, Vec2(0.0f, 60.0f));
    auto* countdown = root->addComponent<AdCountdown>();
    countdown->remaining = seconds;
    countdown->label = label(engine_, *root, "Countdown", "", 48.0f, Vec2(0.0f, -40.0f));
    Ref<Object> self = root;
    countdown->onDone = [this, self, onEarned = std::move(onEarned), onClosed = std::move(onClosed)] {
        if (!self || card_ != self) return;
        // The reward is reported while the card is still up and the game paused; onClosed follows
        // after the game has its time scale back.
        if (onEarned) onEarned();
        close();  // the card goes at the end of the frame, this function with it
        if (onClosed) onClosed();
    };
}

void AdCards::showBanner() {
    hideBanner();
    // One below the cards, so a full-screen card covers the banner.
    Object* root = makeLayer("Adbanner", kSortOrder - 1);
    banner_ = root;
    Object* strip = engine_.createObject("Strip", root);
    // Spans the full width; 90 high with its centre 45 up, it covers 0 to 90 above the bottom
    // edge.
    place(*strip, Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.0f, 90.0f), Vec2(0.0f, 45.0f));
    strip->addComponent<ui::Image>()->color = Color(0.95f, 0.85f, 0.3f, 1.0f);
    label(engine_, *strip, "Text", "Advertisement", 40.0f, Vec2(0.0f));
}

void AdCards::hideBanner() {
    if (banner_) engine_.destroy(banner_.get());
    banner_.reset();
}

// Runs no callback itself. Without a card it returns early, so the time scale is not overwritten
// with an old value.
void AdCards::close() {
    if (!card_) return;
    engine_.destroy(card_.get());
    card_.reset();
    engine_.time().setTimeScale(resumeScale_);
}

}  // namespace ws
