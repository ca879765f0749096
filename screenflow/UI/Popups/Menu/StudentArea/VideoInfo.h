#pragma once
// One page of the lessons carousel: a video (its link) or a lesson the game
// plays itself (no link).

#include <memory>
#include <string>

#include "engine/Render/Sprite.h"
#include "screenflow/UI/Popups/Content/PopupsContent.h"

namespace Core::UI::Popups {

struct VideoInfo {
  std::shared_ptr<Engine::Sprite> thumbnail;
  std::string accessLink;
  // Title, text and, for a lesson the game plays, its name and numbers.
  LessonEntry lesson;
};

}  // namespace Core::UI::Popups
