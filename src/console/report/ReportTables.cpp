/*
 * Maps event codes to the fixed texts and names shown in report rows. These are the protection
 * name of a source, the wording of an update error code and of a network result, and readable
 * names of ICMP types and IP protocol numbers. The text functions return untranslated texts marked
 * for translation, which callers pass to Translate. The two name functions search their tables
 * linearly and format the match, falling back to the bare number.
 */
#include "report/ReportTables.h"

#include "services/Translation.h"

#include <algorithm>
#include <iterator>

const char* ProtectionNameSource(std::uint32_t source, int productId) {
  // Product 5 has a single protection name whatever the source. An unlisted source gives an empty,
  // unmarked text.
  if (productId == 5) return TranslationMark("Protección automática");
  switch (source) {
    case 1: return TranslationMark("Análisis antivirus inmediato");
    case 3:
    case 4:
    case 7:
    case 8: return TranslationMark("Protección automática antivirus");
    case 6: return TranslationMark("Protección automática firewall");
    default: return "";
  }
}

namespace {

// WinInet errors of the server-access class.
bool isServerAccessError(std::uint32_t code) {
  // A linear search over a fixed list; a code matches only if it appears in the list exactly.
  static constexpr std::uint32_t kCodes[] = {12001, 12005, 12007, 12008, 12009, 12012, 12016, 12018, 12019,
                                             12021, 12022, 12023, 12024, 12025, 12026, 12028, 12032, 12034,
                                             12036, 12048, 12049, 12050, 12052, 12053, 12110, 12112};
  return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

}  // namespace

const char* UpdateErrorSource(std::uint32_t code) {
  // The checks run in order: timeouts first, then 404 or any server-access code, then the
  // remaining codes. Anything unmatched is a download failure. For example, 12029 is not in the
  // server-access list and reaches the Internet connection text, while 12007 is in the list and
  // gives the server-access text.
  switch (code) {
    case 504:
    case 12002: return TranslationMark("Tiempo de espera sobrepasado");
    default: break;
  }
  // 404 joins the server-access codes, while the other HTTP statuses here (500, 502 and 504) each
  // share a wording with WinInet codes.
  if (code == 404 || isServerAccessError(code))
    return TranslationMark("Error accediendo al servidor de actualizaciones");
  switch (code) {
    case 44: return TranslationMark("Espacio en disco insuficiente");
    // 502 and 12029 share the Internet connection wording, while 500, 12030 and 12031 share the
    // wording about the connection to the update server.
    case 502:
    case 12029: return TranslationMark("Error en la conexión a Internet");
    case 500:
    case 12030:
    case 12031: return TranslationMark("Error en la conexión con el servidor de actualizaciones");
    case 11: return TranslationMark("Archivo de identificadores de virus ya actualizado");
    case 12: return TranslationMark("Aplicación ya actualizada");
    case 40: return TranslationMark("Actualización cancelada por el usuario");
    case 48:
    case 50:
    case 52:
    case 53:
    case 60: return TranslationMark("Error al sustituir el archivo de identificadores de virus");
    case 49:
    case 51:
    case 54:
    case 55: return TranslationMark("Error al sustituir los archivos actualizados");
    case 59: return TranslationMark("Error permisos insuficientes");
    case 407: return TranslationMark("El servidor proxy necesita autenticación");
    default: return TranslationMark("Fallo en el proceso de descarga");
  }
}

const char* NetworkResultSource(std::uint32_t result) {
  // Results outside 1 to 4 give an empty, unmarked text.
  switch (result) {
    case 1: return TranslationMark("Bloqueado");
    case 2: return TranslationMark("Permitido");
    case 3: return TranslationMark("Iniciado");
    case 4: return TranslationMark("Finalizado");
    default: return "";
  }
}

namespace {

// One registry entry: a number with a keyword and a description, either of which may be empty.
struct Named {
  std::uint32_t number;
  const char* keyword;  // empty when the registry gives none
  const char* description;
};

// Every keyword here is empty, so lookup returns only the description.
constexpr Named kIcmpTypes[] = {
    {0, "", "Echo Reply"},
    {3, "", "Destination Unreachable"},
    {4, "", "Source Quench (Deprecated)"},
    {5, "", "Redirect"},
    {6, "", "Alternate Host Address (Deprecated)"},
    {8, "", "Echo"},
    {9, "", "Router Advertisement"},
    {10, "", "Router Solicitation"},
    {11, "", "Time Exceeded"},
    {12, "", "Parameter Problem"},
    {13, "", "Timestamp"},
    {14, "", "Timestamp Reply"},
    {15, "", "Information Request (Deprecated)"},
    {16, "", "Information Reply (Deprecated)"},
    {17, "", "Address Mask Request (Deprecated)"},
    {18, "", "Address Mask Reply (Deprecated)"},
    {19, "", "Reserved (for Security)"},
    {20, "", "Reserved (for Robustness Experiment)"},
    {21, "", "Reserved (for Robustness Experiment)"},
    {22, "", "Reserved (for Robustness Experiment)"},
    {23, "", "Reserved (for Robustness Experiment)"},
    {24, "", "Reserved (for Robustness Experiment)"},
    {25, "", "Reserved (for Robustness Experiment)"},
    {26, "", "Reserved (for Robustness Experiment)"},
    {27, "", "Reserved (for Robustness Experiment)"},
    {28, "", "Reserved (for Robustness Experiment)"},
    {29, "", "Reserved (for Robustness Experiment)"},
    {30, "", "Traceroute (Deprecated)"},
    {31, "", "Datagram Conversion Error (Deprecated)"},
    {32, "", "Mobile Host Redirect (Deprecated)"},
    {33, "", "IPv6 Where-Are-You (Deprecated)"},
    {34, "", "IPv6 I-Am-Here (Deprecated)"},
    {35, "", "Mobile Registration Request (Deprecated)"},
    {36, "", "Mobile Registration Reply (Deprecated)"},
    {37, "", "Domain Name Request (Deprecated)"},
    {38, "", "Domain Name Reply (Deprecated)"},
    {39, "", "SKIP (Deprecated)"},
    {40, "", "Photuris"},
    {41, "", "ICMP messages utilized by experimental mobility protocols such as Seamoby"},
    {42, "", "Extended Echo Request"},
    {43, "", "Extended Echo Reply"},
    {253, "", "RFC3692-style Experiment 1"},
    {254, "", "RFC3692-style Experiment 2"},
    {255, "", "Reserved"},
};

// An entry with an empty description shows only its keyword, and one with an empty keyword only
// its description.
constexpr Named kIpProtocols[] = {
    {0, "HOPOPT", "IPv6 Hop-by-Hop Option"},
    {1, "ICMP", "Internet Control Message"},
    {2, "IGMP", "Internet Group Management"},
    {3, "GGP", "Gateway-to-Gateway"},
    {4, "IPv4", "IPv4 encapsulation"},
    {5, "ST", "Stream"},
    {6, "TCP", "Transmission Control"},
    {7, "CBT", "CBT"},
    {8, "EGP", "Exterior Gateway Protocol"},
    {9, "IGP", "any private interior gateway"},
    {10, "BBN-RCC-MON", "BBN RCC Monitoring"},
    {11, "NVP-II", "Network Voice Protocol"},
    {12, "PUP", "PUP"},
    {13, "ARGUS", "ARGUS"},
    {14, "EMCON", "EMCON"},
    {15, "XNET", "Cross Net Debugger"},
    {16, "CHAOS", "Chaos"},
    {17, "UDP", "User Datagram"},
    {18, "MUX", "Multiplexing"},
    {19, "DCN-MEAS", "DCN Measurement Subsystems"},
    {20, "HMP", "Host Monitoring"},
    {21, "PRM", "Packet Radio Measurement"},
    {22, "XNS-IDP", "XEROX NS IDP"},
    {23, "TRUNK-1", "Trunk-1"},
    {24, "TRUNK-2", "Trunk-2"},
    {25, "LEAF-1", "Leaf-1"},
    {26, "LEAF-2", "Leaf-2"},
    {27, "RDP", "Reliable Data Protocol"},
    {28, "IRTP", "Internet Reliable Transaction"},
    {29, "ISO-TP4", "ISO Transport Protocol Class 4"},
    {30, "NETBLT", "Bulk Data Transfer Protocol"},
    {31, "MFE-NSP", "MFE Network Services Protocol"},
    {32, "MERIT-INP", "MERIT Internodal Protocol"},
    {33, "DCCP", "Datagram Congestion Control Protocol"},
    {34, "3PC", "Third Party Connect Protocol"},
    {35, "IDPR", "Inter-Domain Policy Routing Protocol"},
    {36, "XTP", "XTP"},
    {37, "DDP", "Datagram Delivery Protocol"},
    {38, "IDPR-CMTP", "IDPR Control Message Transport Proto"},
    {39, "TP++", "TP++ Transport Protocol"},
    {40, "IL", "IL Transport Protocol"},
    {41, "IPv6", "IPv6 encapsulation"},
    {42, "SDRP", "Source Demand Routing Protocol"},
    {43, "IPv6-Route", "Routing Header for IPv6"},
    {44, "IPv6-Frag", "Fragment Header for IPv6"},
    {45, "IDRP", "Inter-Domain Routing Protocol"},
    {46, "RSVP", "Reservation Protocol"},
    {47, "GRE", "Generic Routing Encapsulation"},
    {48, "DSR", "Dynamic Source Routing Protocol"},
    {49, "BNA", "BNA"},
    {50, "ESP", "Encap Security Payload"},
    {51, "AH", "Authentication Header"},
    {52, "I-NLSP", "Integrated Net Layer Security TUBA"},
    {53, "SWIPE", "IP with Encryption"},
    {54, "NARP", "NBMA Address Resolution Protocol"},
    {55, "Min-IPv4", "Minimal IPv4 Encapsulation"},
    {56, "TLSP", "Transport Layer Security Protocol using Kryptonet key management"},
    {57, "SKIP", "SKIP"},
    {58, "IPv6-ICMP", "ICMP for IPv6"},
    {59, "IPv6-NoNxt", "No Next Header for IPv6"},
    {60, "IPv6-Opts", "Destination Options for IPv6"},
    {61, "", "any host internal protocol"},
    {62, "CFTP", "CFTP"},
    {63, "", "any local network"},
    {64, "SAT-EXPAK", "SATNET and Backroom EXPAK"},
    {65, "KRYPTOLAN", "Kryptolan"},
    {66, "RVD", "MIT Remote Virtual Disk Protocol"},
    {67, "IPPC", "Internet Pluribus Packet Core"},
    {68, "", "any distributed file system"},
    {69, "SAT-MON", "SATNET Monitoring"},
    {70, "VISA", "VISA Protocol"},
    {71, "IPCV", "Internet Packet Core Utility"},
    {72, "CPNX", "Computer Protocol Network Executive"},
    {73, "CPHB", "Computer Protocol Heart Beat"},
    {74, "WSN", "Wang Span Network"},
    {75, "PVP", "Packet Video Protocol"},
    {76, "BR-SAT-MON", "Backroom SATNET Monitoring"},
    {77, "SUN-ND", "SUN ND PROTOCOL-Temporary"},
    {78, "WB-MON", "WIDEBAND Monitoring"},
    {79, "WB-EXPAK", "WIDEBAND EXPAK"},
    {80, "ISO-IP", "ISO Internet Protocol"},
    {81, "VMTP", "VMTP"},
    {82, "SECURE-VMTP", "SECURE-VMTP"},
    {83, "VINES", "VINES"},
    {84, "IPTM", "Internet Protocol Traffic Manager"},
    {85, "NSFNET-IGP", "NSFNET-IGP"},
    {86, "DGP", "Dissimilar Gateway Protocol"},
    {87, "TCF", "TCF"},
    {88, "EIGRP", "EIGRP"},
    {89, "OSPFIGP", "OSPFIGP"},
    {90, "Sprite-RPC", "Sprite RPC Protocol"},
    {91, "LARP", "Locus Address Resolution Protocol"},
    {92, "MTP", "Multicast Transport Protocol"},
    {93, "AX.25", "AX.25 Frames"},
    {94, "IPIP", "IP-within-IP Encapsulation Protocol"},
    {95, "MICP", "Mobile Internetworking Control Pro."},
    {96, "SCC-SP", "Semaphore Communications Sec. Pro."},
    {97, "ETHERIP", "Ethernet-within-IP Encapsulation"},
    {98, "ENCAP", "Encapsulation Header"},
    {99, "", "any private encryption scheme"},
    {100, "GMTP", "GMTP"},
    {101, "IFMP", "Ipsilon Flow Management Protocol"},
    {102, "PNNI", "PNNI over IP"},
    {103, "PIM", "Protocol Independent Multicast"},
    {104, "ARIS", "ARIS"},
    {105, "SCPS", "SCPS"},
    {106, "QNX", "QNX"},
    {107, "A/N", "Active Networks"},
    {108, "IPComp", "IP Payload Compression Protocol"},
    {109, "SNP", "Sitara Networks Protocol"},
    {110, "Compaq-Peer", "Compaq Peer Protocol"},
    {111, "IPX-in-IP", "IPX in IP"},
    {112, "VRRP", "Virtual Router Redundancy Protocol"},
    {113, "PGM", "PGM Reliable Transport Protocol"},
    {114, "", "any 0-hop protocol"},
    {115, "L2TP", "Layer Two Tunneling Protocol"},
    {116, "DDX", "D-II Data Exchange (DDX)"},
    {117, "IATP", "Interactive Agent Transfer Protocol"},
    {118, "STP", "Schedule Transfer Protocol"},
    {119, "SRP", "SpectraLink Radio Protocol"},
    {120, "UTI", "UTI"},
    {121, "SMP", "Simple Message Protocol"},
    {122, "SM", "Simple Multicast Protocol"},
    {123, "PTP", "Performance Transparency Protocol"},
    {124, "ISIS over IPv4", ""},
    {125, "FIRE", ""},
    {126, "CRTP", "Combat Radio Transport Protocol"},
    {127, "CRUDP", "Combat Radio User Datagram"},
    {128, "SSCOPMCE", ""},
    {129, "IPLT", ""},
    {130, "SPS", "Secure Packet Shield"},
    {131, "PIPE", "Private IP Encapsulation within IP"},
    {132, "SCTP", "Stream Control Transmission Protocol"},
    {133, "FC", "Fibre Channel"},
    {134, "RSVP-E2E-IGNORE", ""},
    {135, "Mobility Header", ""},
    {136, "UDPLite", ""},
    {137, "MPLS-in-IP", ""},
    {138, "manet", "MANET Protocols"},
    {139, "HIP", "Host Identity Protocol"},
    {140, "Shim6", "Shim6 Protocol"},
    {141, "WESP", "Wrapped Encapsulating Security Payload"},
    {142, "ROHC", "Robust Header Compression"},
    {143, "Ethernet", "Ethernet"},
    {144, "AGGFRAG", "AGGFRAG encapsulation payload for ESP"},
    {145, "NSH", "Network Service Header"},
    {253, "", "Use for experimentation and testing"},
    {254, "", "Use for experimentation and testing"},
    {255, "Reserved", ""},
};

// Returns the first entry with the number. When both parts are present the result is "keyword
// (description)", for instance "TCP (Transmission Control)" for 6. Otherwise it is the one part
// present, such as "ISIS over IPv4" for 124. A number missing from the table, such as 200, comes
// back as its digits, "200".
template <std::size_t N>
QString lookup(const Named (&table)[N], std::uint32_t number) {
  for (const Named& entry : table) {
    if (entry.number != number) continue;
    // fromLatin1 suffices because every keyword and description in both tables is plain ASCII.
    const QString keyword = QString::fromLatin1(entry.keyword);
    const QString description = QString::fromLatin1(entry.description);
    if (keyword.isEmpty()) return description;
    if (description.isEmpty()) return keyword;
    return keyword + QStringLiteral(" (") + description + QLatin1Char(')');
  }
  return QString::number(number);
}

}  // namespace

// ICMP types come back as descriptions only, since their keywords are empty; unknown types come
// back as digits.
QString IcmpTypeName(std::uint32_t type) { return lookup(kIcmpTypes, type); }
QString IpProtocolName(std::uint32_t protocol) { return lookup(kIpProtocols, protocol); }
