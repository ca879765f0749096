#pragma once
// Opens an external link (after whatever the opener asks first).

#include <string>

namespace Core::Utility::LinkOpeners {

class ILinkOpener {
 public:
  virtual ~ILinkOpener() = default;
  virtual void OpenURL(const std::string& url) = 0;
};

}  // namespace Core::Utility::LinkOpeners
