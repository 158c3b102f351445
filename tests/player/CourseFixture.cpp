/*
 * Extends the flight fixture with sound sources and helpers that place obstacles and start the
 * player flying. The constructor puts sources and clips at the indexes the sound manager plays
 * from, so a test can tell from played which one-shot sounded. Volumes and rocks get a collider
 * but no rigid body, so they stay where they are put.
 */
#include "tests/player/CourseFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/audio/Ingamesoundmanger.h"
#include "game/level/UIcontrol.h"
#include "game/player/Checkcrash.h"
#include "game/player/wing.h"

namespace ws::test {

CourseFixture::CourseFixture() {
    // Sources 3, 6 and 8 carry the checkpoint, completion and hit one-shots.
    auto add = [&](const char* name, int index) {
        AudioSource* s = engine.createObject(name, &sound->object())->addComponent<AudioSource>();
        sound->_thissource[static_cast<size_t>(index)] = s;
        return s;
    };
    // Must come before the add calls, which write by unchecked index up to 8.
    sound->_thissource.resize(9);
    checkpointSource = add("Checkpoint", 3);
    completeSource = add("Complete", 6);
    hitSource = add("Hit", 8);
    sound->_clips.resize(14);
    sound->_clips[9] = "checkpoint";
    sound->_clips[11] = "complete";
    sound->_clips[13] = "hit";
}

Object* CourseFixture::volume(const std::string& name, const std::string& tag, const Vec3& position,
                              float radius) {
    Object* o = engine.createObject(name);
    o->setTag(tag);
    o->transform().setPosition(position);
    auto* c = o->addComponent<SphereCollider>();
    c->setRadius(radius);
    c->setTrigger(true);
    return o;
}

Object* CourseFixture::rock(const std::string& name, const Vec3& position, float radius, int layer) {
    Object* o = engine.createObject(name);
    o->setLayer(layer);
    o->transform().setPosition(position);
    o->addComponent<SphereCollider>()->setRadius(radius);
    return o;
}

// The default 1000 means 20 units per second, so 0.75 s of flight covers about 15 units.
void CourseFixture::fly(float speed) {
    w->Makeidlenow();
    w->Speed = speed;
    w->Assignspeed = speed;
}

// An index out of range throws from at(). The object must carry a Checkcrash, as the result is
// dereferenced unchecked.
Checkcrash& CourseFixture::detector(int i) const {
    return *w->Checkcrashobjs.at(static_cast<size_t>(i))->getComponent<Checkcrash>();
}

// The constructor fills sources 3, 6 and 8, so ask for one of these.
const std::string& CourseFixture::played(int source) const {
    return sound->_thissource.at(static_cast<size_t>(source))->clip();
}

}  // namespace ws::test
