#pragma once
// The concrete event assets (the level's record event lives with the level data).

#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "game/Gameplay/ContractRecord.h"
#include "game/SharedData/Events/Event.h"
#include "game/SharedData/Events/Generics/OneParameterEvent.h"

namespace SharedData::Events {

// The contracts collected in a level, in order of collection.
class ContractListEvent
    : public Generics::OneParameterEvent<std::vector<Gameplay::ContractRecord>> {};
class FloatEvent : public Generics::OneParameterEvent<float> {};
class IntEvent : public Generics::OneParameterEvent<int> {};
class StringEvent : public Generics::OneParameterEvent<std::string> {};
class TransformEvent : public Generics::OneParameterEvent<Engine::Transform*> {};
class TransformAndFloatEvent : public Generics::TwoParameterEvent<Engine::Transform*, float> {};
class IntReturnGameObjectEvent
    : public Generics::OneParameterEventWithReturn<int, Engine::GameObject*> {};

}  // namespace SharedData::Events
