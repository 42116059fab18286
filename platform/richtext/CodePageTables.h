#pragma once
// Byte-to-Unicode tables for the single-byte code pages.
namespace richtext::detail {

struct SingleByteTable {
    int codePage;
    const char16_t *upper; // bytes 0x80-0xFF; 0x00-0x7F are ASCII
};

extern const SingleByteTable kSingleByteTables[];
extern const int kSingleByteTableCount;

} // namespace richtext::detail
