#include "platform/loopback_udp_win32.h"

#include <utility>
#include <vector>

#include "platform/system_functions.h"

namespace {

// The socket library is loaded when a server is first watched, not with every
// start of the program.
struct Sockets {
    // Each pointer is found by name when TheSockets first builds the object; a missing one stays
    // null, and complete() then fails.
    decltype(&::WSAStartup) startup = SystemFunction<decltype(&::WSAStartup)>(L"ws2_32.dll", "WSAStartup");
    decltype(&::WSAGetLastError) lastError =
        SystemFunction<decltype(&::WSAGetLastError)>(L"ws2_32.dll", "WSAGetLastError");
    decltype(&::socket) open = SystemFunction<decltype(&::socket)>(L"ws2_32.dll", "socket");
    decltype(&::bind) bind = SystemFunction<decltype(&::bind)>(L"ws2_32.dll", "bind");
    decltype(&::ioctlsocket) control = SystemFunction<decltype(&::ioctlsocket)>(L"ws2_32.dll", "ioctlsocket");
    decltype(&::WSAIoctl) ioctl = SystemFunction<decltype(&::WSAIoctl)>(L"ws2_32.dll", "WSAIoctl");
    decltype(&::sendto) sendTo = SystemFunction<decltype(&::sendto)>(L"ws2_32.dll", "sendto");
    decltype(&::recvfrom) receiveFrom = SystemFunction<decltype(&::recvfrom)>(L"ws2_32.dll", "recvfrom");
    decltype(&::WSAAsyncSelect) notify = SystemFunction<decltype(&::WSAAsyncSelect)>(L"ws2_32.dll", "WSAAsyncSelect");
    decltype(&::closesocket) close = SystemFunction<decltype(&::closesocket)>(L"ws2_32.dll", "closesocket");
    // -1 until WSAStartup has been called, then its result, kept so that Winsock is started at
    // most once and a failure is reported again without retrying.
    int started = -1;

    bool complete() const {
        return startup && lastError && open && bind && control && ioctl && sendTo && receiveFrom && notify && close;
    }
};

Sockets& TheSockets() {
    static Sockets sockets;
    return sockets;
}

// Network byte order, which puts the most significant byte first.
std::uint16_t NetworkOrder(std::uint16_t value) { return static_cast<std::uint16_t>((value >> 8) | (value << 8)); }
// Reverses the byte order, which gives network order on the little-endian hosts Windows runs on:
// 0x7F000001 becomes 0x0100007F, the bytes 127, 0, 0, 1 in memory.
std::uint32_t NetworkOrder(std::uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

// Port 0 asks the system for any free port, as Open does for the local end.
sockaddr_in Loopback(unsigned short port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = NetworkOrder(static_cast<std::uint32_t>(INADDR_LOOPBACK));
    address.sin_port = NetworkOrder(static_cast<std::uint16_t>(port));
    return address;
}

bool StartSockets(SystemError& error) {
    Sockets& sockets = TheSockets();
    if (!sockets.complete()) {
        // Reported as a missing procedure, since one of the lookups found nothing.
        error = SystemErrorFromNumber(ERROR_PROC_NOT_FOUND, "ws2_32.dll");
        return false;
    }
    if (sockets.started < 0) {
        WSADATA data;
        sockets.started = sockets.startup(MAKEWORD(2, 2), &data);
    }
    if (sockets.started != 0) error = SystemErrorFromNumber(static_cast<std::uint32_t>(sockets.started));
    return sockets.started == 0;
}

}  // namespace

std::optional<LoopbackUdp> LoopbackUdp::Open(unsigned short port, SystemError& error) {
    if (!StartSockets(error)) return std::nullopt;
    Sockets& sockets = TheSockets();
    SOCKET s = sockets.open(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (s == INVALID_SOCKET) {
        error = SystemErrorFromNumber(static_cast<std::uint32_t>(sockets.lastError()));
        return std::nullopt;
    }
    const sockaddr_in local = Loopback(0);
    u_long nonBlocking = 1;
    // The socket is closed here on failure, since no LoopbackUdp owns it yet.
    if (sockets.bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        sockets.control(s, FIONBIO, &nonBlocking) != 0) {
        error = SystemErrorFromNumber(static_cast<std::uint32_t>(sockets.lastError()));
        sockets.close(s);
        return std::nullopt;
    }
    // A query sent before the server listens comes back as "port unreachable";
    // the socket is not connected, so that this never spoils later reads, and
    // the system is asked not to report it at all.
    constexpr DWORD kUdpConnReset = 0x9800000C;  // SIO_UDP_CONNRESET
    BOOL report = FALSE;
    DWORD returned = 0;
    // Its result is not checked; Receive still skips WSAECONNRESET either way.
    sockets.ioctl(s, kUdpConnReset, &report, sizeof report, nullptr, 0, &returned, nullptr, nullptr);
    return LoopbackUdp(s, port);
}

LoopbackUdp::LoopbackUdp(LoopbackUdp&& other) noexcept
    : socket_(std::exchange(other.socket_, INVALID_SOCKET)), port_(other.port_) {}

// Closes the socket it held before taking the other's, so no socket is left open without an owner.
LoopbackUdp& LoopbackUdp::operator=(LoopbackUdp&& other) noexcept {
    if (this != &other) {
        if (socket_ != INVALID_SOCKET) TheSockets().close(socket_);
        socket_ = std::exchange(other.socket_, INVALID_SOCKET);
        port_ = other.port_;
    }
    return *this;
}

LoopbackUdp::~LoopbackUdp() {
    if (socket_ != INVALID_SOCKET) TheSockets().close(socket_);
}

bool LoopbackUdp::Send(std::string_view packet) {
    const sockaddr_in server = Loopback(port_);
    // True only when the whole packet went out as one datagram.
    return TheSockets().sendTo(socket_, packet.data(), static_cast<int>(packet.size()), 0,
                  reinterpret_cast<const sockaddr*>(&server), sizeof server) == static_cast<int>(packet.size());
}

std::optional<std::string> LoopbackUdp::Receive(std::size_t maxSize) {
    // One byte more than taken tells a datagram that is too long.
    std::vector<char> buffer(maxSize + 1);
    for (;;) {
        sockaddr_in from{};
        int fromSize = sizeof from;
        const int n = TheSockets().receiveFrom(socket_, buffer.data(), static_cast<int>(buffer.size()), 0,
                               reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (n == SOCKET_ERROR) {
            const int code = TheSockets().lastError();
            // Too long for the buffer, or the port said no one listens: read, dropped, next.
            if (code == WSAEMSGSIZE || code == WSAECONNRESET || code == WSAECONNREFUSED) continue;
            return std::nullopt;  // WSAEWOULDBLOCK: nothing more waits
        }
        const bool fromServer = fromSize == sizeof from && from.sin_family == AF_INET &&
                                from.sin_addr.s_addr == NetworkOrder(static_cast<std::uint32_t>(INADDR_LOOPBACK)) &&
                                from.sin_port == NetworkOrder(static_cast<std::uint16_t>(port_));
        // With maxSize 512 the buffer takes 513 bytes: a 513-byte datagram fits and is dropped
        // here, and a longer one fails above with WSAEMSGSIZE.
        if (!fromServer || static_cast<std::size_t>(n) > maxSize) continue;
        return std::string(buffer.data(), static_cast<std::size_t>(n));
    }
}

bool LoopbackUdp::NotifyOnArrival(HWND window, UINT message) {
    // Only FD_READ is asked for, so nothing is posted for writes or closes.
    return TheSockets().notify(socket_, window, message, FD_READ) == 0;
}
