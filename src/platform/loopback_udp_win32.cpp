#include "platform/loopback_udp_win32.h"

#include <utility>
#include <vector>

namespace {

sockaddr_in Loopback(unsigned short port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

bool StartSockets(SystemError& error) {
    static const int started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data);
    }();
    if (started != 0) error = SystemErrorFromNumber(static_cast<std::uint32_t>(started));
    return started == 0;
}

}  // namespace

std::optional<LoopbackUdp> LoopbackUdp::Open(unsigned short port, SystemError& error) {
    if (!StartSockets(error)) return std::nullopt;
    SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (s == INVALID_SOCKET) {
        error = SystemErrorFromNumber(static_cast<std::uint32_t>(WSAGetLastError()));
        return std::nullopt;
    }
    const sockaddr_in local = Loopback(0);
    u_long nonBlocking = 1;
    if (bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ioctlsocket(s, FIONBIO, &nonBlocking) != 0) {
        error = SystemErrorFromNumber(static_cast<std::uint32_t>(WSAGetLastError()));
        closesocket(s);
        return std::nullopt;
    }
    // A query sent before the server listens comes back as "port unreachable";
    // the socket is not connected, so that this never spoils later reads, and
    // the system is asked not to report it at all.
    constexpr DWORD kUdpConnReset = 0x9800000C;  // SIO_UDP_CONNRESET
    BOOL report = FALSE;
    DWORD returned = 0;
    WSAIoctl(s, kUdpConnReset, &report, sizeof report, nullptr, 0, &returned, nullptr, nullptr);
    return LoopbackUdp(s, port);
}

LoopbackUdp::LoopbackUdp(LoopbackUdp&& other) noexcept
    : socket_(std::exchange(other.socket_, INVALID_SOCKET)), port_(other.port_) {}

LoopbackUdp& LoopbackUdp::operator=(LoopbackUdp&& other) noexcept {
    if (this != &other) {
        if (socket_ != INVALID_SOCKET) closesocket(socket_);
        socket_ = std::exchange(other.socket_, INVALID_SOCKET);
        port_ = other.port_;
    }
    return *this;
}

LoopbackUdp::~LoopbackUdp() {
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
}

bool LoopbackUdp::Send(std::string_view packet) {
    const sockaddr_in server = Loopback(port_);
    return sendto(socket_, packet.data(), static_cast<int>(packet.size()), 0,
                  reinterpret_cast<const sockaddr*>(&server), sizeof server) == static_cast<int>(packet.size());
}

std::optional<std::string> LoopbackUdp::Receive(std::size_t maxSize) {
    // One byte more than taken tells a datagram that is too long.
    std::vector<char> buffer(maxSize + 1);
    for (;;) {
        sockaddr_in from{};
        int fromSize = sizeof from;
        const int n = recvfrom(socket_, buffer.data(), static_cast<int>(buffer.size()), 0,
                               reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (n == SOCKET_ERROR) {
            const int code = WSAGetLastError();
            // Too long for the buffer, or the port said no one listens: read, dropped, next.
            if (code == WSAEMSGSIZE || code == WSAECONNRESET || code == WSAECONNREFUSED) continue;
            return std::nullopt;  // WSAEWOULDBLOCK: nothing more waits
        }
        const bool fromServer = fromSize == sizeof from && from.sin_family == AF_INET &&
                                from.sin_addr.s_addr == htonl(INADDR_LOOPBACK) && from.sin_port == htons(port_);
        if (!fromServer || static_cast<std::size_t>(n) > maxSize) continue;
        return std::string(buffer.data(), static_cast<std::size_t>(n));
    }
}

bool LoopbackUdp::NotifyOnArrival(HWND window, UINT message) {
    return WSAAsyncSelect(socket_, window, message, FD_READ) == 0;
}
