/*
 * Builds the task list as one transaction with the shell: PublishJumpList begins a list, collects
 * a shell link from TaskLink for each entry of JumpTasks, then adds and commits them together. A
 * failure after the beginning aborts the transaction. COM is not initialised here, so the calling
 * thread must have done it.
 */
#include "platform/win32/win32_jump_list.h"

#include "platform/win32/windows_api.h"

#include <objbase.h>
#include <objectarray.h>
#include <propsys.h>
#include <shobjidl.h>

#include "platform/win32/com_ptr.h"
#include "platform/win32/utf16.h"

namespace vantrel {

namespace {

// The shell's title property of a link: format {F29F85E0-4FF9-1068-AB91-08002B27B3D9}, id 2.
constexpr PROPERTYKEY kTitleKey{
    {0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}}, 2};

// Gives an empty pointer if any step fails, so a half-made link never reaches the list.
win32::ComPtr<IShellLinkW> TaskLink(const std::wstring& exePath, const JumpTask& task) {
  win32::ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              link.OutVoid())) ||
      FAILED(link->SetPath(exePath.c_str())) ||
      FAILED(link->SetArguments(task.arguments.c_str())) ||
      FAILED(link->SetDescription(task.title.c_str()))) {
    return {};
  }
  // The shell shows a task under its title property; the description set above is only its
  // tooltip.
  win32::ComPtr<IPropertyStore> properties;
  if (FAILED(link->QueryInterface(IID_IPropertyStore, properties.OutVoid()))) return {};
  PROPVARIANT title;
  PropVariantInit(&title);
  // The string still belongs to task, so the variant must not be cleared with PropVariantClear,
  // which would free it.
  title.vt = VT_LPWSTR;
  title.pwszVal = const_cast<wchar_t*>(task.title.c_str());  // read, not freed, by SetValue
  if (FAILED(properties->SetValue(kTitleKey, title)) || FAILED(properties->Commit())) return {};
  return link;
}

}  // namespace

std::vector<JumpTask> JumpTasks(const Catalog& catalog) {
  // The titles are the desktop entry's action names, which the catalogs hold already.
  const auto title = [&catalog](const ShownText& text) { return win32::Widen(catalog.Text(text)); };
  // The shell shows the tasks in this order.
  return {
      {title(T_("Start 1 minute")), L"--preset 1 --reset --start"},
      {title(T_("Start 5 minutes")), L"--preset 5 --reset --start"},
      {title(T_("Start 10 minutes")), L"--preset 10 --reset --start"},
      {title(T_("Pause")), L"--pause"},
      {title(T_("Reset")), L"--reset"},
  };
}

void PublishJumpList(const std::wstring& exePath, const Catalog& catalog) {
  // The process and the list must carry the same id, or the tasks would belong to a different
  // taskbar button.
  SetCurrentProcessExplicitAppUserModelID(kAppUserModelId);
  win32::ComPtr<ICustomDestinationList> list;
  if (FAILED(CoCreateInstance(CLSID_DestinationList, nullptr, CLSCTX_INPROC_SERVER,
                              IID_ICustomDestinationList, list.OutVoid())) ||
      FAILED(list->SetAppID(kAppUserModelId))) {
    return;
  }
  // BeginList requires both outputs, but they matter for custom categories, and only tasks are
  // added here.
  UINT slots = 0;
  win32::ComPtr<IObjectArray> removed;
  if (FAILED(list->BeginList(&slots, IID_IObjectArray, removed.OutVoid()))) return;
  win32::ComPtr<IObjectCollection> tasks;
  if (FAILED(CoCreateInstance(CLSID_EnumerableObjectCollection, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IObjectCollection, tasks.OutVoid()))) {
    list->AbortList();
    return;
  }
  for (const JumpTask& task : JumpTasks(catalog)) {
    const win32::ComPtr<IShellLinkW> link = TaskLink(exePath, task);
    // A task without a link is left out and the others still appear. The collection holds its own
    // reference, so link may be released after each round.
    if (link) tasks->AddObject(link.get());
  }
  win32::ComPtr<IObjectArray> array;
  if (FAILED(tasks->QueryInterface(IID_IObjectArray, array.OutVoid())) ||
      FAILED(list->AddUserTasks(array.get())) || FAILED(list->CommitList())) {
    // The new list takes effect only with CommitList, so after an abort the user keeps the
    // previous one.
    list->AbortList();
  }
}

}  // namespace vantrel
