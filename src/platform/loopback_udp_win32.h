#pragma once
// A UDP socket that talks to one port of this machine's loopback address and
// hears from nothing else: it is bound to 127.0.0.1, sends to 127.0.0.1:<port>
// only, and drops every datagram from any other sender as it is read.
#include <winsock2.h>
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/system_error.h"

class LoopbackUdp {
public:
    // A socket on a free port of 127.0.0.1 for `port` there; nullopt, with the error, when none can be had.
    static std::optional<LoopbackUdp> Open(unsigned short port, SystemError& error);
    LoopbackUdp(LoopbackUdp&& other) noexcept;
    LoopbackUdp& operator=(LoopbackUdp&& other) noexcept;
    LoopbackUdp(const LoopbackUdp&) = delete;
    LoopbackUdp& operator=(const LoopbackUdp&) = delete;
    ~LoopbackUdp();

    // Sends one datagram; false when the system would not.
    bool Send(std::string_view packet);
    // The next waiting datagram from 127.0.0.1:<port> of at most `maxSize`
    // bytes, or nullopt once none waits. Datagrams from anywhere else, and
    // longer ones, are read and dropped.
    std::optional<std::string> Receive(std::size_t maxSize);
    // From now on `message` is posted to `window` whenever datagrams arrive.
    bool NotifyOnArrival(HWND window, UINT message);

private:
    explicit LoopbackUdp(SOCKET socket, unsigned short port) : socket_(socket), port_(port) {}
    SOCKET socket_ = INVALID_SOCKET;
    unsigned short port_ = 0;
};
