// Fixed tables behind the report's texts: protection names, update error messages, network
// result words, and the ICMP type and IP protocol names of the IANA registries. The Spanish
// texts are returned untranslated; the caller passes them through Translate.
#pragma once

#include <QString>

#include <cstdint>

// "Notificado por" for a source code; product id 5 names every source alike.
const char* ProtectionNameSource(std::uint32_t source, int productId);
// The message for an update error code (first matching rule wins).
const char* UpdateErrorSource(std::uint32_t code);
// "Bloqueado", "Permitido", "Iniciado", "Finalizado" or "" for a network result code.
const char* NetworkResultSource(std::uint32_t result);
// The IANA ICMP type name ("Echo Reply"), or the number in decimal when not assigned.
QString IcmpTypeName(std::uint32_t type);
// The IANA protocol keyword and description ("ICMP (Internet Control Message)"), or the
// number in decimal when not assigned.
QString IpProtocolName(std::uint32_t protocol);
