#include "util/windows/program_paths.h"

#include "util/error.h"
#include "util/windows/handles.h"

#include <windows.h>
#include <shlobj.h>

namespace sysutil {

namespace {
// FOLDERID_RoamingAppData, spelled out so that no GUID library has to be linked for one value.
constexpr GUID roaming_app_data_id = {0x3EB685DB, 0x65F9, 0x4CF6, {0xA0, 0x3A, 0xE3, 0xEF, 0x65, 0x72, 0x9F, 0x3D}};
}  // namespace

std::filesystem::path roaming_app_data_path()
{
    windows::unique_co_task_string text;
    const HRESULT hr = SHGetKnownFolderPath(roaming_app_data_id, 0, nullptr, text.put());
    SYSUTIL_THROW_IF_FAILED(hr);
    return std::filesystem::path(text.get());
}

}  // namespace sysutil
