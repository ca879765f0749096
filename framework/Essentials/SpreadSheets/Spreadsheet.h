#pragma once
// A data asset for one tab of an online spreadsheet. It remembers the sheet's
// share link ("https://docs.google.com/spreadsheets/d/<identity>/edit...") and
// downloads the tab named like the asset as CSV text, which SpreadsheetParser then
// turns into records.
//
// The service's scheme and host are a setting (ServiceAddress), so that tools and
// tests can point the asset at another server.

#include <functional>
#include <optional>
#include <string>

#include "engine/Core/ScriptableObject.h"

namespace Essentials::SpreadSheets {

class Spreadsheet : public Engine::ScriptableObject {
 public:
  static constexpr const char* kDefaultServiceAddress = "https://docs.google.com";
  static constexpr const char* kExportPath = "/gviz/tq?tqx=out:csv&sheet=";

  explicit Spreadsheet(std::string tabName = "Spreadsheet");

  const std::string& DriveLink() const { return m_driveLink; }
  void SetDriveLink(std::string link) { m_driveLink = std::move(link); }
  const std::string& ServiceAddress() const { return m_serviceAddress; }
  void SetServiceAddress(std::string address) { m_serviceAddress = std::move(address); }

  // The sheet's identity in the share link, or none when the link has no "/d/.../".
  std::optional<std::string> SheetIdentity() const;
  // The CSV export address of this asset's tab, or none without an identity.
  std::optional<std::string> ExportAddress() const;

  // Sends the download and returns at once. When it succeeds the CSV text becomes
  // this asset's data and is logged; when it fails the error is logged and the
  // data stays as it was. `onComplete`, when given, runs after either, with
  // whether the download succeeded.
  void DownloadFromDrive(std::function<void(Spreadsheet&, bool)> onComplete = {});

  // The CSV text of the last download.
  const std::string& ToString() const { return m_data; }
  void SetData(std::string data) { m_data = std::move(data); }

 private:
  std::string m_driveLink;
  std::string m_data;
  std::string m_serviceAddress = kDefaultServiceAddress;
};

}  // namespace Essentials::SpreadSheets
