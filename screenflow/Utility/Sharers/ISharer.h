#pragma once

namespace Core::Utility::Sharers {

class ISharer {
 public:
  virtual ~ISharer() = default;
  virtual void Share() = 0;
};

}  // namespace Core::Utility::Sharers
