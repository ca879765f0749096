#pragma once
// Raised with the chosen level's record when a level is picked in the level
// selection.

#include "game/Data/Levels/LevelData.h"
#include "game/SharedData/Events/Generics/OneParameterEvent.h"

namespace SharedData::Events::Level {

class LevelDataEvent : public Generics::OneParameterEvent<Data::Levels::LevelData> {};

}  // namespace SharedData::Events::Level
