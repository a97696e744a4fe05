#include "engine/stats.h"

#include "engine/folder_tree.h"
#include "engine/format.h"
#include "platform/fs.h"
#include "platform/temp_root.h"

namespace sweepling {

std::string ContentsText(std::int32_t files, std::int32_t folders) {
  return std::to_string(files) + " Files, " + std::to_string(folders) + " Folders";
}

std::string SpaceText(double bytes, const platform::LocaleSeparators& seps) {
  double v = bytes;
  std::string scaled;
  if (v > 1024) {
    v = v * (1.0 / 1024);
    if (v > 1024) {
      v = v * (1.0 / 1024);
      scaled = FormatFixed(v, 2, seps) + " MB (";
    } else {
      scaled = FormatFixed(v, 2, seps) + " KB (";
    }
  } else {
    scaled = FormatFixed(v, 0, seps) + " Bytes (";
  }
  return scaled + FormatGrouped(bytes, seps) + " bytes)";
}

FolderStats RefreshStats(const std::string& root, const platform::LocaleSeparators& seps) {
  FolderStats stats;
  platform::TempRoot opened(root);
  if (opened.accepted()) {
    platform::FolderSession session(std::move(opened), platform::FolderSession::Mode::kRead);
    if (session.IsOpen()) {
      FolderList list = CollectFolders(session, root);
      list.push_back(root);
      for (const std::string& folder : list) {
        session.Enumerate(folder, [&](const platform::DirEntry& entry) {
          if ((entry.attributes & platform::kAttrDirectory) == 0) {
            ++stats.files;
            stats.bytes += static_cast<double>(entry.size);
          }
        });
      }
      stats.folders = static_cast<std::int32_t>(list.size() - 1);
    }
  }
  stats.contents_text = ContentsText(stats.files, stats.folders);
  stats.space_text = SpaceText(stats.bytes, seps);
  return stats;
}

}  // namespace sweepling
