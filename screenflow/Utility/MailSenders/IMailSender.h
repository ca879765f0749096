#pragma once

#include <string>

namespace Core::Utility::MailSenders {

class IMailSender {
 public:
  virtual ~IMailSender() = default;
  virtual void SendEmail(const std::string& body) = 0;
  virtual void SetMailReceiver(const std::string& mail) = 0;
  virtual void SetMailSubject(const std::string& subject) = 0;
  virtual std::string MyEscapeURL(const std::string& url) = 0;
};

}  // namespace Core::Utility::MailSenders
