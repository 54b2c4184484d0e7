#pragma once
// The one way the game reads a file it did not write itself: whole, and only
// when it is an ordinary file no larger than the cap for what it holds
// (LoadLimits.h). A device, a FIFO, a socket or a folder named where a file
// belongs is refused before a byte is read, so a path like /dev/zero costs
// nothing and an endless pipe cannot stall the load.
#include <cstddef>
#include <string>
#include <vector>

namespace rh {

// The file's bytes into `out`; false with a message starting with the path.
bool readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& err);
bool readBoundedFile(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& out,
                     std::string& err);

// Splits text into lines ('\n', a trailing '\r' dropped), refusing a line
// longer than maxLineBytes or more than maxLines lines; the message names
// the line.
bool splitBoundedLines(const std::string& text, std::size_t maxLineBytes, std::size_t maxLines,
                       std::vector<std::string>& lines, std::string& err);

}  // namespace rh
