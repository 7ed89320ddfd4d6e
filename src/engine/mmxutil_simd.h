#pragma once
// The vector loops of the pixel kernels, written once over a small set of
// vector operations O (O::V a vector of O::N 16-bit lanes). Included only by
// mmxutil_sse2.cpp and mmxutil_avx2.cpp, each inside its own anonymous
// namespace with its own O, so no code compiled for one instruction set can
// be picked by the linker for the other. Nothing here may use the standard
// library's templates for the same reason.
//
// A row is processed O::N pixels at a time; the last, partial group goes
// through a small buffer, so no kernel reads or writes past the row.

template <class O>
struct Lanes {
  using V = typename O::V;
  static V R(V C) { return O::template Srl<11>(C); }
  static V G(V C) { return O::And(O::template Srl<5>(C), O::Set1(63)); }
  static V B(V C) { return O::And(C, O::Set1(31)); }
  static V Pack565(V Red, V Green, V Blue) {
    return O::Or(O::Or(O::template Sll<11>(Red), O::template Sll<5>(Green)), Blue);
  }
};

// Calls Body(s, d, k) -> new D for each group of O::N pixels at offset k, the
// last partial group through a buffer.
template <class O, class Body>
inline void EachGroup(const uint16_t* S, uint16_t* D, int32_t N, Body body) {
  int32_t k = 0;
  for (; k + O::N <= N; k += O::N) O::Store(D + k, body(O::Load(S + k), O::Load(D + k), k));
  if (k < N) {
    alignas(32) uint16_t s[O::N] = {};
    alignas(32) uint16_t d[O::N] = {};
    const size_t bytes = size_t(N - k) * 2;
    __builtin_memcpy(s, S + k, bytes);
    __builtin_memcpy(d, D + k, bytes);
    O::Store(d, body(O::Load(s), O::Load(d), k));
    __builtin_memcpy(D + k, d, bytes);
  }
}

// The whole groups of a row through Whole(), then its partial group, for a
// Body(s, d) that works each lane from that lane alone (keyed copies,
// maxima). A row of at least one group ends with a group overlapping the one
// before (narrow sprites and glows have a partial group in every row), not
// with a copy through a buffer. That group is read before Whole() writes:
// a load over a store still in flight is not forwarded and stalls the row.
// Its shared lanes come out as Whole() writes them, both taken from the
// same S and D.
template <class O, class Body, class Whole>
inline void WholeGroupsThenPart(const uint16_t* S, uint16_t* D, int32_t N, Body body, Whole whole) {
  if (N % O::N == 0) {
    whole();
    return;
  }
  if (N >= O::N) {
    const int32_t last = N - O::N;
    const typename O::V tail = body(O::Load(S + last), O::Load(D + last));
    whole();
    O::Store(D + last, tail);
    return;
  }
  EachGroup<O>(S, D, N, [&](typename O::V s, typename O::V d, int32_t) { return body(s, d); });
}

// One group at a time over the whole row, for a Body as above.
template <class O, class Body>
inline void EachGroupLaneWise(const uint16_t* S, uint16_t* D, int32_t N, Body body) {
  WholeGroupsThenPart<O>(S, D, N, body, [&] {
    for (int32_t k = 0; k + O::N <= N; k += O::N) O::Store(D + k, body(O::Load(S + k), O::Load(D + k)));
  });
}

// The keyed form: Keep(s) gives the lanes where D stays; Value(s, d) the new
// pixels elsewhere. Groups kept whole are not written; kernels whose value
// does not depend on D (ReadsD false) store without reading D when no lane
// is kept.
template <class O, bool ReadsD, class Keep, class Value>
inline void KeyedGroups(const uint16_t* S, uint16_t* D, int32_t N, Keep keep, Value value) {
  using V = typename O::V;
  int32_t k = 0;
  for (; k + O::N <= N; k += O::N) {
    const V s = O::Load(S + k);
    const V m = keep(s, k);
    const uint32_t bits = O::MoveMask(m);
    if (bits == O::AllLanes) continue;
    if (!ReadsD && bits == 0) {
      O::Store(D + k, value(s, s));
      continue;
    }
    const V d = O::Load(D + k);
    O::Store(D + k, O::Select(m, d, value(s, d)));
  }
  if (k < N)
    EachGroup<O>(S + k, D + k, N - k,
                 [&](V s, V d, int32_t j) { return O::Select(keep(s, k + j), d, value(s, d)); });
}

template <class O>
struct Kernels {
  using V = typename O::V;
  using L = Lanes<O>;

  // The keyed copies select in every group without a branch: sprites mix
  // key and figure pixels within a group too often for a skip to pay for
  // its mispredictions. Four groups a step keep the loads in flight, so the
  // copy runs at the speed of memory like a memcpy.
  template <class Body>
  static void SelectFourGroups(const uint16_t* S, uint16_t* D, int32_t N, Body body) {
    WholeGroupsThenPart<O>(S, D, N, body, [&] {
      int32_t k = 0;
      for (; k + 4 * O::N <= N; k += 4 * O::N) {
        const V s0 = O::Load(S + k), s1 = O::Load(S + k + O::N);
        const V s2 = O::Load(S + k + 2 * O::N), s3 = O::Load(S + k + 3 * O::N);
        const V d0 = O::Load(D + k), d1 = O::Load(D + k + O::N);
        const V d2 = O::Load(D + k + 2 * O::N), d3 = O::Load(D + k + 3 * O::N);
        O::Store(D + k, body(s0, d0));
        O::Store(D + k + O::N, body(s1, d1));
        O::Store(D + k + 2 * O::N, body(s2, d2));
        O::Store(D + k + 3 * O::N, body(s3, d3));
      }
      for (; k + O::N <= N; k += O::N) O::Store(D + k, body(O::Load(S + k), O::Load(D + k)));
    });
  }

  static void Keyed565(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key) {
    const V key = O::Set1(Key);
    SelectFourGroups(S, D, N, [&](V s, V d) { return O::Select(O::CmpEq(s, key), d, s); });
  }

  static V To555(V C) {
    return O::Or(O::And(C, O::Set1(0x1F)), O::And(O::template Srl<1>(C), O::Set1(0x7FE0)));
  }

  static void Keyed555(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key) {
    const V key = O::Set1(uint16_t((Key & 0x1F) | ((Key >> 6) << 5)));
    SelectFourGroups(S, D, N, [&](V s, V d) {
      const V c = To555(s);
      return O::Select(O::CmpEq(c, key), d, c);
    });
  }

  // Saturating channel sums: each channel is moved to the top of the word,
  // added with unsigned saturation and moved back.
  static V AddChannels(V S, V TopR, V TopG, V TopB) {
    const V red = O::And(O::AddsU(O::And(S, O::Set1(0xF800)), TopR), O::Set1(0xF800));
    const V green = O::template Srl<5>(O::And(
        O::AddsU(O::template Sll<5>(O::And(S, O::Set1(0x07E0))), TopG), O::Set1(0xFC00)));
    const V blue = O::template Srl<11>(O::AddsU(O::template Sll<11>(S), TopB));
    return O::Or(O::Or(red, green), blue);
  }

  static void Additive565(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key) {
    const V key = O::Set1(Key);
    KeyedGroups<O, true>(
        S, D, N, [&](V s, int32_t) { return O::CmpEq(s, key); },
        [](V s, V d) {
          return AddChannels(s, O::And(d, O::Set1(0xF800)),
                             O::template Sll<5>(O::And(d, O::Set1(0x07E0))),
                             O::template Sll<11>(d));
        });
  }

  static void Alpha565(const uint16_t* S, uint16_t* D, int32_t N, uint16_t A, uint16_t Key) {
    const V key = O::Set1(Key);
    const V a = O::Set1(A);
    const V a4 = O::Set1(uint16_t(A >> 2));
    const V bias = O::Set1(64);
    auto channel = [&](V cs, V cd) {
      return O::Sub(O::Add(cd, O::template Srl<8>(O::Mullo(O::Sub(O::Add(cs, bias), cd), a))), a4);
    };
    KeyedGroups<O, true>(
        S, D, N, [&](V s, int32_t) { return O::CmpEq(s, key); },
        [&](V s, V d) {
          return L::Pack565(channel(L::R(s), L::R(d)), channel(L::G(s), L::G(d)),
                            channel(L::B(s), L::B(d)));
        });
  }

  static void Bright565(const uint16_t* S, uint16_t* D, int32_t N, uint16_t F, uint16_t Key) {
    const V key = O::Set1(Key);
    const V f = O::Set1(F);
    auto channel = [&](V c, uint16_t max) {
      return O::Min(O::template Srl<6>(O::Mullo(c, f)), O::Set1(max));
    };
    KeyedGroups<O, false>(
        S, D, N, [&](V s, int32_t) { return O::CmpEq(s, key); },
        [&](V s, V) { return L::Pack565(channel(L::R(s), 31), channel(L::G(s), 63), channel(L::B(s), 31)); });
  }

  static void ColorAdd565(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key,
                          uint16_t Color) {
    const V key = O::Set1(Key);
    const V r = O::Set1(uint16_t(Color & 0xF800));
    const V g = O::Set1(uint16_t((Color & 0x07E0) << 5));
    const V b = O::Set1(uint16_t(Color << 11));
    KeyedGroups<O, false>(
        S, D, N, [&](V s, int32_t) { return O::CmpEq(s, key); },
        [&](V s, V) { return AddChannels(s, r, g, b); });
  }

  // Lanes off the mesh. Groups start at even offsets, so lane j is off the
  // mesh when j + Phase is odd, the same in every group of the row.
  static V OffMesh(int32_t Phase) {
    const V odd = O::OddLanes();
    return (Phase & 1) ? O::AndNot(odd, O::Set1(0xFFFF)) : odd;
  }

  static void Mesh565(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key, int32_t Phase) {
    const V key = O::Set1(Key);
    const V off = OffMesh(Phase);
    KeyedGroups<O, false>(
        S, D, N, [&](V s, int32_t) { return O::Or(O::CmpEq(s, key), off); },
        [](V s, V) { return s; });
  }

  static void MeshColorAdd565(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key,
                              uint16_t Color, int32_t Phase) {
    const V key = O::Set1(Key);
    const V off = OffMesh(Phase);
    const V r = O::Set1(uint16_t(Color & 0xF800));
    const V g = O::Set1(uint16_t((Color & 0x07E0) << 5));
    const V b = O::Set1(uint16_t(Color << 11));
    KeyedGroups<O, false>(
        S, D, N, [&](V s, int32_t) { return O::Or(O::CmpEq(s, key), off); },
        [&](V s, V) { return AddChannels(s, r, g, b); });
  }

  static void Max(const uint16_t* S, uint16_t* D, int32_t N) {
    EachGroupLaneWise<O>(S, D, N, [](V s, V d) { return O::MaxS(s, d); });
  }

  static void MaxDoubled(const uint16_t* S, uint16_t* D, int32_t N) {
    EachGroupLaneWise<O>(S, D, N, [](V s, V d) { return O::MaxS(O::template Sll<1>(s), d); });
  }

  static void Light565(const uint16_t* S, uint16_t* D, const uint16_t* F, int32_t N,
                       uint16_t Color) {
    const V cr = O::Set1(uint16_t(Color >> 11));
    const V cg = O::Set1(uint16_t((Color >> 5) & 63));
    const V cb = O::Set1(uint16_t(Color & 31));
    const V max5 = O::Set1(31), max6 = O::Set1(63);
    int32_t k = 0;
    for (; k + O::N <= N; k += O::N) {
      const V s = O::Load(S + k);
      const V f = O::Load(F + k);
      const V red = O::Min(O::Add(O::template Srl<6>(O::Mullo(L::R(s), f)), cr), max5);
      const V green = O::Min(O::Add(O::template Srl<6>(O::Mullo(L::G(s), f)), cg), max6);
      const V blue = O::Min(O::Add(O::template Srl<6>(O::Mullo(L::B(s), f)), cb), max5);
      O::Store(D + k, L::Pack565(red, green, blue));
    }
    if (k < N) ReferenceTail().Light565(S + k, D + k, F + k, N - k, Color);
  }

  static void Light555(const uint16_t* S, uint16_t* D, const uint16_t* F, int32_t N,
                       uint16_t Color) {
    const V cr = O::Set1(uint16_t(Color >> 11));
    const V cg = O::Set1(uint16_t(((Color >> 5) & 63) >> 1));
    const V cb = O::Set1(uint16_t(Color & 31));
    const V max5 = O::Set1(31);
    int32_t k = 0;
    for (; k + O::N <= N; k += O::N) {
      const V s = O::Load(S + k);
      const V f = O::Load(F + k);
      const V red = O::Min(O::Add(O::template Srl<6>(O::Mullo(L::R(s), f)), cr), max5);
      const V green = O::Min(O::Add(O::template Srl<7>(O::Mullo(L::G(s), f)), cg), max5);
      const V blue = O::Min(O::Add(O::template Srl<6>(O::Mullo(L::B(s), f)), cb), max5);
      O::Store(D + k, O::Or(O::Or(O::template Sll<10>(red), O::template Sll<5>(green)), blue));
    }
    if (k < N) ReferenceTail().Light555(S + k, D + k, F + k, N - k, Color);
  }

  static void Fill(uint16_t* D, int32_t N, uint16_t Value) {
    const V v = O::Set1(Value);
    int32_t k = 0;
    for (; k + O::N <= N; k += O::N) O::Store(D + k, v);
    for (; k < N; ++k) D[k] = Value;
  }

  static void Pattern4(uint16_t* D, int32_t N, const uint16_t* Pattern, int32_t Phase) {
    alignas(32) uint16_t lanes[O::N];
    for (int32_t j = 0; j < O::N; ++j) lanes[j] = Pattern[(j + Phase) & 3];
    const V v = O::Load(lanes);
    int32_t k = 0;
    for (; k + O::N <= N; k += O::N) O::Store(D + k, v);
    for (; k < N; ++k) D[k] = lanes[k & (O::N - 1)];
  }

  // Four pixels (12 bytes) a step through three 32-bit words; the builds
  // with a byte shuffle replace this with a vector loop.
  static void Bgr24To565(const uint8_t* S, uint16_t* D, int32_t N) {
    int32_t k = 0;
    for (; k + 4 <= N; k += 4, S += 12) {
      uint32_t a, b, c;
      __builtin_memcpy(&a, S, 4);
      __builtin_memcpy(&b, S + 4, 4);
      __builtin_memcpy(&c, S + 8, 4);
      const uint32_t p0 = a, p1 = (a >> 24) | (b << 8), p2 = (b >> 16) | (c << 16), p3 = c >> 8;
      D[k] = To565(p0);
      D[k + 1] = To565(p1);
      D[k + 2] = To565(p2);
      D[k + 3] = To565(p3);
    }
    for (; k < N; ++k, S += 3) D[k] = To565(uint32_t(S[0]) | (uint32_t(S[1]) << 8) | (uint32_t(S[2]) << 16));
  }
  // Blue in bits 0-7, green 8-15, red 16-23 to 5-6-5.
  static uint16_t To565(uint32_t P) {
    return uint16_t(((P >> 3) & 0x1F) | ((P >> 5) & 0x7E0) | ((P >> 8) & 0xF800));
  }

  static void ThroughMask565(const uint16_t* S, const uint16_t* M, uint16_t* D, int32_t N,
                             uint16_t Key) {
    const V key = O::Set1(Key), zero = O::Set1(0);
    int32_t k = 0;
    for (; k + O::N <= N; k += O::N) {
      const V m = O::Load(M + k);
      const V t = O::Select(O::CmpEq(m, key), O::Load(S + k), m);
      O::Store(D + k, O::Select(O::CmpEq(t, zero), O::Load(D + k), t));
    }
    for (; k < N; ++k) {
      const uint16_t t = M[k] == Key ? S[k] : M[k];
      if (t != 0) D[k] = t;
    }
  }

  static TRowKernels Table(const char* Name) {
    return TRowKernels{Name,      Keyed565,   Keyed555, Additive565, Alpha565,
                       Bright565, ColorAdd565, Mesh565, MeshColorAdd565, Max,
                       MaxDoubled, Light565,  Light555, Fill,        Pattern4,
                       Bgr24To565, ThroughMask565};
  }

  static const TRowKernels& ReferenceTail() { return ReferenceRowKernels(); }
};
