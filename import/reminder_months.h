#pragma once
// The reminder's months field, shared by the investment dialog and the
// reminder: a spin edit whose arrows step from 1 to 12 while the plan may
// keep 1 to 24 months. A typed value outside the spin's steps stays as
// typed; with the reminder chosen the exchange accepts 1 to 24 only,
// failing on the field with the framework's range message.

#include <cstdint>

class CDataExchange;
class CWnd;

void PrepareReminderMonths(CWnd& dialog, int id);
void DDX_ReminderMonths(CDataExchange* dx, int id, bool remind, uint16_t& months);
