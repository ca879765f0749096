#pragma once
// Composes an e-mail in the device's mail program through a "mailto:" link.
// The body's two-character "\n" sequences become line breaks; the body and the
// subject are percent-encoded (blanks as "%20"). An address that holds
// anything but the characters of an e-mail address is refused.

#include <string>

#include "engine/Core/Component.h"
#include "screenflow/Utility/MailSenders/IMailSender.h"

namespace Core::Utility::MailSenders {

class MailSender : public Engine::Component, public IMailSender {
  JUROS_COMPONENT(MailSender)
 public:
  void SendEmail(const std::string& body) override;
  void SetMailReceiver(const std::string& mail) override { _mail = mail; }
  void SetMailSubject(const std::string& subject) override { _subject = subject; }
  std::string MyEscapeURL(const std::string& url) override;

  // The link SendEmail opens; empty when the address is refused.
  std::string MailLink(const std::string& body);

  std::string _mail;
  std::string _subject;
};

}  // namespace Core::Utility::MailSenders
