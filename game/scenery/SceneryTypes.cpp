#include "game/scenery/SceneryTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/scenery/ArrowPanelAnimation.h"
#include "game/scenery/CameraRotate.h"
#include "game/scenery/Cardrifting.h"
#include "game/scenery/ClickButtonEffect.h"
#include "game/scenery/Createmeshpath.h"
#include "game/scenery/KeyShortcut.h"
#include "game/scenery/MaterialMover.h"
#include "game/scenery/PageView.h"
#include "game/scenery/Parachutemove.h"
#include "game/scenery/Ropemove.h"

namespace ws {

void registerSceneryTypes(TypeRegistry& registry) {
    registry.add<Parachutemove>("Parachutemove")
        .field("Pointscontainer", &Parachutemove::Pointscontainer)
        .field("Path", &Parachutemove::Path)
        .field("Speed", &Parachutemove::Speed).range(0, 1e5);
    registry.add<Ropemove>("Ropemove")
        .field("Ropeobj", &Ropemove::Ropeobj)
        .field("Positions", &Ropemove::Positions)
        .field("Path", &Ropemove::Path)
        .field("speed", &Ropemove::speed).range(0, 1e5);
    registry.add<Createmeshpath>("Createmeshpath")
        .field("parentobj", &Createmeshpath::parentobj)
        .field("pos", &Createmeshpath::pos)
        .field("_obj", &Createmeshpath::_obj);
    registry.add<Cardrifting>("Cardrifting")
        .field("Movepoints", &Cardrifting::Movepoints)
        .field("Timetodrift", &Cardrifting::Timetodrift).positive(3600)
        .method("Makecardrift", &Cardrifting::Makecardrift);
    registry.add<MaterialMover>("MaterialMover")
        .field("materialIndex", &MaterialMover::materialIndex)
        .field("uvAnimationRate", &MaterialMover::uvAnimationRate)
        .field("textureName", &MaterialMover::textureName);
    registry.add<ArrowPanelAnimation>("ArrowPanelAnimation")
        .field("AnimationSpeed", &ArrowPanelAnimation::AnimationSpeed)
        .field("front", &ArrowPanelAnimation::front)
        .field("backward", &ArrowPanelAnimation::backward)
        .field("ToLeft", &ArrowPanelAnimation::ToLeft)
        .field("offset", &ArrowPanelAnimation::offset)
        .field("indexValue", &ArrowPanelAnimation::indexValue);
    registry.add<ClickButtonEffect>("ClickButtonEffect")
        .method("onCompleteTween", &ClickButtonEffect::onCompleteTween)
        .method("Darkennow", &ClickButtonEffect::Darkennow)
        .method("Brightennow", &ClickButtonEffect::Brightennow)
        .method("Untintnow", &ClickButtonEffect::Untintnow);
    registry.add<KeyShortcut>("KeyShortcut")
        .field("Keys", &KeyShortcut::Keys)
        .field("Padbuttons", &KeyShortcut::Padbuttons);
    registry.add<CameraRotate>("CameraRotate")
        .field("targetObject", &CameraRotate::targetObject)
        .field("targetOffset", &CameraRotate::targetOffset)
        .field("averageDistance", &CameraRotate::averageDistance)
        .field("maxDistance", &CameraRotate::maxDistance)
        .field("minDistance", &CameraRotate::minDistance)
        .field("xSpeed", &CameraRotate::xSpeed)
        .field("ySpeed", &CameraRotate::ySpeed)
        .field("yMinLimit", &CameraRotate::yMinLimit)
        .field("yMaxLimit", &CameraRotate::yMaxLimit)
        .field("zoomSpeed", &CameraRotate::zoomSpeed)
        .field("zoomDampening", &CameraRotate::zoomDampening)
        .field("rotateOnOff", &CameraRotate::rotateOnOff);
    registry.add<PageView>("PageView").field("Viewobj", &PageView::Viewobj);
}

}  // namespace ws
