#pragma once
// Answers of the media command interface: 0 is success, every other value a failure. Callers test
// for 0 only; the values tell a developer what went wrong.

namespace qolt {

enum MediaError : int {
    MediaOk = 0,
    MediaUnknownCommand = 261, // the command word is not one the interface knows
    MediaBadParameter = 262, // a word after the device name is missing or not understood
    MediaUnknownDevice = 263, // the device named is not open
    MediaAlreadyOpen = 265, // the device is open already
    MediaNoDriver = 266, // no player for a file of this kind (chosen by its extension)
    MediaFileNotFound = 275, // the file does not exist
    MediaOutOfRange = 282, // a track number beyond the disc
    MediaBadFile = 296, // the file cannot be read as sound
    MediaNoMedia = 300, // no CD drive, or no audio disc in it
    MediaHardware = 306, // the sound output refused to start
};

} // namespace qolt
