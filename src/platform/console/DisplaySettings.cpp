/*
 * Turns two text values into a checked adapter and row count, or into a one-line complaint. The
 * adapter is settled first, because the row check and the wording of its complaint depend on it.
 * The result starts from the defaults, so a null or empty value leaves its default standing.
 */
#include "platform/console/DisplaySettings.h"

#include <strings.h>

namespace console {

namespace {

struct AdapterName {
    const char* name;
    video::AdapterKind kind;
};
constexpr AdapterName adapterNames[] = {
    {"vga", video::AdapterKind::Vga}, {"ega", video::AdapterKind::Ega},
    {"cga", video::AdapterKind::Cga}, {"mda", video::AdapterKind::Mda}};

// 28 and 50 rows pass for Vga alone, 43 for Vga and Ega. rowChoices words the same sets for the
// complaint, so the two must change together.
bool rowsShown(video::AdapterKind kind, int rows) {
    if (rows == 25) return true;
    if (kind == video::AdapterKind::Vga) return rows == 28 || rows == 43 || rows == 50;
    return kind == video::AdapterKind::Ega && rows == 43;
}

const char* rowChoices(video::AdapterKind kind) {
    switch (kind) {
    case video::AdapterKind::Vga: return "25, 28, 43 or 50";
    case video::AdapterKind::Ega: return "25 or 43";
    default: return "25";
    }
}

} // namespace

std::string parseDisplaySettings(const char* adapter, const char* rows, DisplaySettings& settings) {
    settings = DisplaySettings{};
    const char* adapterName = "vga";
    if (adapter && *adapter) {
        const AdapterName* found = nullptr;
        for (const AdapterName& entry : adapterNames)
            if (strcasecmp(entry.name, adapter) == 0) found = &entry;
        if (!found) return std::string("TWINHUNT_ADAPTER: unknown adapter '") + adapter + "' (vga, ega, cga or mda)";
        settings.adapter = found->kind;
        adapterName = found->name;
    }
    if (rows && *rows) {
        int value = 0;
        for (const char* p = rows; *p; ++p) {
            // The limit is tested before the digit is added, so value stays at 9999 or less and
            // can't overflow: 1000 is still read, one more digit is refused.
            if (*p < '0' || *p > '9' || value > 999) return std::string("TWINHUNT_ROWS: '") + rows + "' is not a row count";
            value = value * 10 + (*p - '0');
        }
        if (!rowsShown(settings.adapter, value))
            return std::string("TWINHUNT_ROWS: ") + rows + " rows can't be shown on " + adapterName + " (" +
                   rowChoices(settings.adapter) + ")";
        settings.rows = value;
    }
    return "";
}

} // namespace console
