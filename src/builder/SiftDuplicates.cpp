#include "builder/SiftDuplicates.h"

#include "tables/TableRecords.h"

namespace builder {

uint32_t siftDuplicates(uint8_t* records, const RecordReference* table, uint32_t count) {
    uint32_t pairs = 0;
    bool previousEqual = false;
    for (uint32_t i = 0; i < count; ++i) {
        if (compareNames(referencedName(records, table[i]), referencedName(records, table[i + 1])) == 0) {
            previousEqual = true;
            ++pairs;
        } else if (previousEqual) {
            previousEqual = false; // the last of its group stays
        } else {
            tables::IndexRecord::drop(records + static_cast<size_t>(table[i]) * tables::IndexRecord::Size);
        }
    }
    return pairs;
}

} // namespace builder
