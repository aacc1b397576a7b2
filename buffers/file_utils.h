#pragma once
// File helpers shared by the transfers and by other subsystems.
#include <cstdint>
#include <istream>
#include <string>

// 1 for a regular file that opens for reading, else 0.
int fileExists(const std::string& name);
// Seeks to the end and answers the position (-1 when the stream cannot tell).
std::int64_t streamLength(std::istream& in);
// -1 when the file cannot be opened.
std::int64_t fileLength(const std::string& name);
// Removes every character below 33 or above 127.
void stripNonPrintable(std::string& text);

// The home directory: absolute, ending in "/". Start-up sets it; "" until then.
void setHomeDir(const std::string& dir);
const std::string& homeDir();
// Prefixes the home directory to the name in place.
void addHomeDir(std::string& name);

// Reads characters until a CR or LF that follows at least one other character, the end of
// the stream or limit characters; strips the text and answers the last character read
// (-1 at the end of the stream).
int readTextLine(std::string& text, std::size_t limit, std::istream& in);

// The value of one hex digit, upper or lower case; -1 for any other character.
int hexDigit(char c);
// Two hex digits as one byte, advancing the pointer by 2; -1 when either is not a digit.
int hexByte(const char*& p);
