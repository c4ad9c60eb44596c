#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/image.h"
#include "shared/fractions/carry_block.h"

namespace calc {

// The fraction disk's small characters, made by us and put on every new fraction disk:
//   ALPH12.PIC a picture file whose bytes are one stored rectangle per character image,
//              11 x 12 pixels in colour 3 on 0, one after the other;
//   ALPH12.IND a text file of number pairs, one a character image: its character code, then the
//              byte offset of its stored rectangle inside the picture's bytes.
// Image k (from 1) is the k-th character of kLetterImageChars.
inline constexpr const char* kLetterPictureFile = "ALPH12.PIC";
inline constexpr const char* kLetterIndexFile = "ALPH12.IND";
inline constexpr std::string_view kLetterImageChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-=/.%*?!,:()'";
inline constexpr int kLetterWidth = 11;
inline constexpr int kLetterHeight = 12;

// The image of one character; an empty image for a character the set does not have.
Image drawLetterImage(char c);
// The number of c's image (1 up), or 0 when the set has none.
int letterImageNumber(char c);

std::string letterPicture();
std::string letterIndex();
// Gathers both files where they are missing from the disk.
void ensureLetterImages(MissingFiles& disk);

// Start-up: the word index of each image from ALPH12.IND (entries past the file's pairs stay
// 0), and the picture's bytes, at most 3202 of them, as words low byte first.
void readLetterIndex(const Folder& disk, std::array<std::int16_t, kAlphabetImages + 1>& index);
void readLetterPicture(const Folder& disk, std::array<std::int16_t, kAlphabetWords>& words);

// Image k as the lessons put it on the screen; empty when k has no image.
Image letterImageOf(const FractionCarryBlock& block, int k);

}  // namespace calc
