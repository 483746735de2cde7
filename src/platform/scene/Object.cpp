/*
 * Numbers each new object from a process-wide counter and clears its liveness token on
 * destruction.
 */
#include "platform/scene/Object.h"

namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++), life(std::make_shared<LifeToken>()) {}

Object::~Object() { life->alive = false; }

int Object::NextInstanceID() { return nextInstanceId; }

void Object::SetNextInstanceID(int next) { nextInstanceId = next; }
