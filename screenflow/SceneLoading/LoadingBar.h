#pragma once
// The loading screen's bar: on its first frame it starts the pending load
// (SceneLoader::LoaderCallback); every frame its image's fill shows the load's
// progress.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"

namespace Core::SceneLoading {

class LoadingBar : public Engine::Component {
  JUROS_COMPONENT(LoadingBar)
 public:
  LoadingBar() = default;
  LoadingBar(const LoadingBar& other) : Component(other), loadingImage(other.loadingImage) {}

  Engine::Ref<Engine::Image> loadingImage;

  void Update() override;
  void RemapReferences(const Engine::CloneMap& map) override { loadingImage.Remap(map); }

 private:
  bool _isFirstUpdate = true;
};

}  // namespace Core::SceneLoading
