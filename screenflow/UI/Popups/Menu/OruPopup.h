#pragma once
// Information about the body the game was made for, with its links; each link asks before it leaves
// the game.

#include <string>

#include "screenflow/UI/Popups/GenericPopup.h"
#include "screenflow/Utility/LinkOpeners/ILinkOpener.h"

namespace Core::UI::Popups {

class OruPopup : public GenericPopup {
 public:
  // When none is set, a LinkOpener is added to the popup's object before its first frame.
  Utility::LinkOpeners::ILinkOpener* _linkOpener = nullptr;

  void Start() override;
  void OpenLink(const std::string& url);
  void RequestHide() override;
};

}  // namespace Core::UI::Popups
