/*
 * Alerts the text, or whenEmpty when text is null or empty.
 */
#include "frame/alert.h"

#include "platform/acrobat/host_operations.h"

void ShowAlert(const char* text, const char* whenEmpty) {
  HostAlert(text && *text ? text : whenEmpty);
}
