#include "plain_numbers.h"

const OrderingOp ORDERINGS[4] = {
    {xfn_entry(static_cast<XfnFixedEntry<2>>(&lthan)), 0.0, false},
    {xfn_entry(static_cast<XfnFixedEntry<2>>(&lthaneq)), 1.0, false},
    {xfn_entry(static_cast<XfnFixedEntry<2>>(&gthan)), 0.0, true},
    {xfn_entry(static_cast<XfnFixedEntry<2>>(&gthaneq)), 1.0, true},
};
