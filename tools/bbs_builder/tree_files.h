#pragma once
// Placing the tree's files on the host.
#include <cstdint>
#include <string>
#include <vector>

namespace tev::builder {

// The host path of a DOS name, taken as the program would with the folder
// as its current directory and every drive letter standing for the folder.
std::string TreePath(const std::string& root, const std::string& dos_name);

// Write the file whole, creating its folders; false on any failure.
bool WriteTreeFile(const std::string& host_path, const std::vector<std::uint8_t>& bytes);
// The lines, each ended with CR LF.
bool WriteTextFile(const std::string& host_path, const std::vector<std::string>& lines);
bool MakeFolder(const std::string& host_path);

}  // namespace tev::builder
