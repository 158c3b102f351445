#pragma once
// The 2D layer drawn over the 3D view: the UI canvas fills one of these each
// frame and the renderer draws it in order (later commands on top).
// Coordinates are drawable pixels with the origin at the bottom-left, y up,
// the same frame pointer events use.
#include <string>
#include <variant>
#include <vector>

#include <glm/vec4.hpp>

namespace ws {

struct ScreenRect {
    float x = 0, y = 0;  // bottom-left corner
    float width = 0, height = 0;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct OverlayQuad {
    ScreenRect rect;
    glm::vec4 color{1};
    std::string sprite;  // a generated sprite name; empty draws plain colour
    std::string picture;  // a PNG file drawn whole instead of the sprite, when it can be read
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;  // 0..1
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: where the sweep starts, 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360 only
    bool sliced = false;        // keep the sprite's border unstretched
    float borderScale = 1;      // screen pixels per sprite pixel of the slice border
    float rotation = 0;         // degrees counter-clockwise about the rect's centre
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct OverlayText {
    std::string text;  // UTF-8, '\n' breaks lines
    ScreenRect rect;   // the text is aligned inside it; it may overflow
    float size = 32;   // em size, pixels
    glm::vec4 color{1};
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool bold = false;
};

class Overlay {
public:
    using Command = std::variant<OverlayQuad, OverlayText>;

    void add(OverlayQuad quad) { commands_.emplace_back(std::move(quad)); }
    void add(OverlayText text) { commands_.emplace_back(std::move(text)); }
    void clear() { commands_.clear(); }
    bool empty() const { return commands_.empty(); }
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

}  // namespace ws
