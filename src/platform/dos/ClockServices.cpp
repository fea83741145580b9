// The date and time services: the host's clock in its local zone.
#include <ctime>

#include "platform/DosServices.h"

namespace dos {

DateTime currentDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    DateTime when;
    if (!localtime_r(&now, &local)) return when;
    when.year = static_cast<uint16_t>(local.tm_year + 1900);
    when.month = static_cast<uint8_t>(local.tm_mon + 1);
    when.day = static_cast<uint8_t>(local.tm_mday);
    when.hour = static_cast<uint8_t>(local.tm_hour);
    when.minute = static_cast<uint8_t>(local.tm_min);
    when.second = static_cast<uint8_t>(local.tm_sec);
    return when;
}

} // namespace dos
