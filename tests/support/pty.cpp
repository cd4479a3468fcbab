/*
 * Opens a pseudo-terminal pair and gathers what the program side writes into one growing buffer.
 * Either a background thread fills the buffer or the receiving calls poll for themselves. The
 * mutex guards the buffer between thread and test, and taken_ marks how much has been handed out.
 */
#include "support/pty.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace tev::testing {

Pty::Pty(int rows, int columns, bool background_reader) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (openpty(&controller_, &terminal_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  if (background_reader) {
    reader_ = std::thread([this] {
      while (!stop_) ReadSome(20);
    });
  }
}

Pty::~Pty() {
  // The reader sees the flag after at most one 20 ms poll; it must be joined before its descriptor
  // is closed.
  stop_ = true;
  if (reader_.joinable()) reader_.join();
  // HangUp leaves -1 here, so the descriptor is not closed twice.
  if (controller_ >= 0) close(controller_);
  close(terminal_);
}

termios Pty::Modes() const {
  termios modes{};
  tcgetattr(terminal_, &modes);
  return modes;
}

void Pty::Resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(controller_, TIOCSWINSZ, &size);
}

void Pty::Type(std::string_view bytes) {
  if (write(controller_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("typing failed");
  }
}

void Pty::HangUp() {
  stop_ = true;
  if (reader_.joinable()) reader_.join();
  close(controller_);
  controller_ = -1;
}

bool Pty::ReadSome(int timeout_ms) {
  pollfd ready{controller_, POLLIN, 0};
  // A hang-up without data left to read also counts as nothing read.
  if (poll(&ready, 1, timeout_ms) <= 0 || (ready.revents & POLLIN) == 0) return false;
  char buffer[4096];
  const ssize_t n = read(controller_, buffer, sizeof buffer);
  if (n <= 0) return false;
  std::lock_guard lock(mutex_);
  received_.append(buffer, static_cast<std::size_t>(n));
  arrived_.notify_all();
  return true;
}

// total counts from the opening of the terminal: with 10 bytes already taken, 15 waits for 5 more.
// At the deadline it returns what there is, perhaps nothing.
std::string Pty::Received(std::uint64_t total) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  if (!reader_.joinable()) {
    while (received_.size() < total && std::chrono::steady_clock::now() < deadline) ReadSome(50);
  }
  std::unique_lock lock(mutex_);
  arrived_.wait_until(lock, deadline, [&] { return received_.size() >= total; });
  std::string fresh = received_.substr(taken_);
  taken_ = received_.size();
  return fresh;
}

std::string Pty::ReceivedUntilQuiet(int quiet_ms) {
  if (!reader_.joinable()) {
    while (ReadSome(quiet_ms)) {
    }
  }
  std::unique_lock lock(mutex_);
  if (reader_.joinable()) {
    // Each arrival starts the quiet time afresh, so steady output keeps this waiting.
    while (arrived_.wait_for(lock, std::chrono::milliseconds(quiet_ms)) !=
           std::cv_status::timeout) {
    }
  }
  std::string fresh = received_.substr(taken_);
  taken_ = received_.size();
  return fresh;
}

}  // namespace tev::testing
