// The dialog templates of the spreadsheet's editing: 201 "Value Out-Of-Range" (asks before typed
// or set values are clipped), 205 "Insert Map Line" and 211 "Delete Map Line" (the axis line
// moves), 209 "Invalid Index" and 210 "Invalid Value" (refusals of a typed break-point). The
// handlers are the sheet's CRangeDialog, CInsertDialog, CDeleteDialog, CInvalidIndexDialog and
// CInvalidIndexDialog2.
#pragma once

#include "platform/dialog.h"

#include <cstdint>

namespace zrk {

constexpr int32_t kRangeDialogId = 201;
constexpr int32_t kInsertDialogId = 205;
constexpr int32_t kInvalidIndexDialogId = 209;
constexpr int32_t kInvalidValueDialogId = 210;
constexpr int32_t kDeleteDialogId = 211;

// Items of templates 205 and 211; the buttons are the standard 1 (Insert or Delete) and 2
// (Cancel). Template 201 has Proceed as 1 and Cancel as 2; 209 and 210 have OK as 1.
namespace LineDialogItem {
constexpr int32_t LineLabel = 1001; // the line chosen by the cursor
constexpr int32_t NewValue = 1002;  // edit field: the new line's break-point value
constexpr int32_t Limits = 1003;    // the limits the new value must lie between
constexpr int32_t LineList = 1004;  // drop-down list of every line
} // namespace LineDialogItem

platform::DialogTemplate LoadRangeDialogTemplate();
platform::DialogTemplate LoadInsertDialogTemplate();
platform::DialogTemplate LoadDeleteDialogTemplate();
platform::DialogTemplate LoadInvalidIndexDialogTemplate();
platform::DialogTemplate LoadInvalidValueDialogTemplate();

} // namespace zrk
