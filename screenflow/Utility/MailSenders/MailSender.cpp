#include "screenflow/Utility/MailSenders/MailSender.h"

#include <cctype>

#include "engine/Log/Debug.h"
#include "engine/Platform/PlatformServices.h"

namespace Core::Utility::MailSenders {

namespace {

// Letters, digits and the few marks an address uses; nothing that could start
// another part of the link ("?", "&", "#", blanks, control characters).
bool IsPlainAddress(const std::string& mail) {
  if (mail.empty() || mail.find('@') == std::string::npos) return false;
  for (unsigned char c : mail)
    if (!std::isalnum(c) && c != '@' && c != '.' && c != '-' && c != '_' && c != '+') return false;
  return true;
}

}  // namespace

std::string MailSender::MyEscapeURL(const std::string& url) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : url) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += "%20";
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string MailSender::MailLink(const std::string& body) {
  if (!IsPlainAddress(_mail)) {
    Engine::Debug::LogWarning("Refused to write to an address that is not an e-mail address");
    return {};
  }
  std::string text;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '\\' && i + 1 < body.size() && body[i + 1] == 'n') {
      text += '\n';
      ++i;
    } else {
      text += body[i];
    }
  }
  return "mailto:" + _mail + "?subject=" + MyEscapeURL(_subject) + "&body=" + MyEscapeURL(text);
}

void MailSender::SendEmail(const std::string& body) {
  std::string link = MailLink(body);
  if (link.empty()) return;
  if (!Engine::Platform::Current().OpenURL(link))
    Engine::Debug::LogWarning("The mail program could not be opened");
}

}  // namespace Core::Utility::MailSenders
