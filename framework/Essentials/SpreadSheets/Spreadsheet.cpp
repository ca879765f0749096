#include "framework/Essentials/SpreadSheets/Spreadsheet.h"

#include <memory>

#include "engine/Core/Ref.h"
#include "engine/Log/Debug.h"
#include "engine/Web/WebRequest.h"

namespace Essentials::SpreadSheets {

namespace {

// Percent-encodes everything but the unreserved characters, so that tab names
// with spaces or accents make a valid address.
std::string EncodeQueryValue(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

}  // namespace

Spreadsheet::Spreadsheet(std::string tabName) : ScriptableObject(std::move(tabName)) {}

std::optional<std::string> Spreadsheet::SheetIdentity() const {
  // The shortest text between the first "/d/" and the next "/" on the same line,
  // like the pattern "/d/(.*?)/".
  for (std::size_t at = m_driveLink.find("/d/"); at != std::string::npos;
       at = m_driveLink.find("/d/", at + 1)) {
    const std::size_t begin = at + 3;
    const std::size_t end = m_driveLink.find('/', begin);
    if (end == std::string::npos) return std::nullopt;
    const std::string identity = m_driveLink.substr(begin, end - begin);
    if (identity.find_first_of("\r\n") != std::string::npos) continue;
    // An empty identity names no sheet.
    if (identity.empty()) return std::nullopt;
    return identity;
  }
  return std::nullopt;
}

std::optional<std::string> Spreadsheet::ExportAddress() const {
  std::optional<std::string> identity = SheetIdentity();
  if (!identity) return std::nullopt;
  std::string address = m_serviceAddress;
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address + "/spreadsheets/d/" + *identity + kExportPath + EncodeQueryValue(Name());
}

void Spreadsheet::DownloadFromDrive(std::function<void(Spreadsheet&, bool)> onComplete) {
  std::optional<std::string> address = ExportAddress();
  if (!address) {
    Engine::Debug::LogError("Spreadsheet <" + Name() + ">: the drive link \"" + m_driveLink +
                            "\" has no sheet identity (\"/d/<identity>/\")");
    if (onComplete) onComplete(*this, false);
    return;
  }
  std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::Get(*address);
  // The asset may be gone by the time the answer comes.
  Engine::Ref<Spreadsheet> self(this);
  try {
    request->SendWebRequest([self, onComplete](Engine::WebRequest& done) {
      Spreadsheet* sheet = self.Get();
      if (sheet == nullptr) return;
      const bool ok = done.Result() == Engine::WebRequestResult::Success;
      if (ok) {
        sheet->m_data = done.Text();
        Engine::Debug::Log(sheet->m_data);
      } else {
        Engine::Debug::LogError("Spreadsheet <" + sheet->Name() + "> download from " + done.Url() +
                                " failed: " + done.Error());
      }
      if (onComplete) onComplete(*sheet, ok);
    });
  } catch (const std::exception& e) {
    Engine::Debug::LogError("Spreadsheet <" + Name() + "> download could not start: " + e.what());
    if (onComplete) onComplete(*this, false);
  }
}

}  // namespace Essentials::SpreadSheets
