/*
 * Words the purge question's message, with a vaguer line when the count is not known.
 */
#include "app/PurgeLossText.h"

#include "config/ThousandsText.h"

namespace app {

std::string purgeLossText(std::optional<uint64_t> names) {
    if (!names) return "Some names may lose every copy";
    return config::withThousands(*names) + (*names == 1 ? " name would" : " names would") + " lose every copy";
}

} // namespace app
