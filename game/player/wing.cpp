#include "game/player/wing.h"

namespace ws {

void wing::onCreate() { obj = this; }
void wing::onStart() {}
void wing::onPhysicsStep() {}
void wing::Applyforce(float) {}
void wing::Resetall() {}
void wing::Scalewings(int, float) {}
void wing::Disablewings(bool) {}
void wing::Ragdollstatus(bool) {}
void wing::Setdirectionobj(float) {}
void wing::Makeidlenow() {}
void wing::Jump(float) {}
void wing::Groundposition() {}
void wing::Enableboosternow() {}
void wing::Stuntnow() {}
void wing::Finishedstunt() {}
void wing::Enableparachutenow() {}
void wing::Disableparachute() {}
void wing::Move() {}
void wing::Checkanimations() {}
void wing::Makecamstable() {}
void wing::Makecontinuenow() {}
void wing::Enablerigidbody() {}
void wing::Checkgroundhit() {}
void wing::Makeboosterfalse() {}
void wing::lean(const char*, int, float, float, int) {}
bool wing::animBool(const char*) const { return false; }
void wing::setAnimBool(const char*, bool) {}

}  // namespace ws
