/*
 * Turns a record into 16 bytes and back: device in bytes 0 to 7, inode in 8 to 15.
 */
#include "tables/IdentityRecord.h"

#include "platform/ByteFields.h"

void IdentityRecord::encode(uint8_t out[Size]) const {
    writeLittle64(out, identity.device);
    writeLittle64(out + 8, identity.inode);
}

void IdentityRecord::decode(const uint8_t in[Size]) {
    identity.device = readLittle64(in);
    identity.inode = readLittle64(in + 8);
}
