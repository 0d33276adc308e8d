// Each program relates a value form (first argument of trans) to another form (second); the
// writer asks for the second, the reader for the first (through the body-reversed program).
#include "rule_programs.h"

namespace mathml {

const char* const CONTENT_RULES[] = {
    "( (trans $x (math $y))     (itrans $x $y) ) ",
    "( (itrans (-SUBSCRIPT $m $subs) (apply (selector) $tm | $tsubs))         (itrans $m $tm)                   (maptrans $subs $tsubs) )",
    "( (itrans (SmartInteg (-lambda ($v) $integrand) $low $up TOL 0 0 0)          (apply (int) (bvar $tv)                        (lowlimit $tlow)                       (uplimit $tup)                        $tintegrand) )         (maptrans ($v $up $low $integrand) ($tv $tup $tlow $tintegrand)) )",
    "( (itrans (SmartInteg (-lambda ($v) $integrand) $low $up | $rest)          (apply (int) (bvar $tv)                        (lowlimit $tlow)                       (uplimit $tup)                        $tintegrand) )         (maptrans ($v $up $low $integrand) ($tv $tup $tlow $tintegrand)) )",
    "( (itrans (-lambda $bv $body) (lambda | $R ))      (lhelp ($bv $body) $R) )",
    "( (lhelp (($bv | $bvs) $body) ($x | $r))      (wrap-bv $bv $x)      (lhelp ($bvs $body) $r) )",
    "( (lhelp (() $body) ($tbody))      (itrans $body $tbody) )",
    "( (wrap-bv $v (bvar (ci $v))) ) ",
    "( (itrans (-NEG $x) (apply (minus) $tx))      (itrans $x $tx) )",
    "( (itrans (-DEFINE $lhs $rhs) (declare $tl $tr))      (maptrans ($lhs $rhs) ($tl $tr)) )",
    "( (itrans $x (cn $x))      (ts_type $x real) )",
    "( (itrans (-imag $x) ((cn type @\"complex-cartesian\") 0 (sep) $x)) )",
    "( (itrans (-complex $x $y) ((cn type @\"complex-cartesian\") $x (sep) $y)) )",
    "( (iseg $n ($x | $r) ($x | $r1) $R)     (incr $n1 $n)     (iseg $n1 $r $r1 $R) )",
    "( (iseg 0 $L () $L) )",
    "( (length ($x | $r) $n)     (incr $n1 $n)     (length $r $n1) )",
    "( (length () 0 ) )",
    "( (itrans (-mkMatrix $r 1 | $e) (vector | $ve) )     (maptrans $e $ve)     (length $ve $r) )",
    "( (itrans (-mkMatrix $r $c | $e) (matrix | $matrows) )      (mhelp ($r $c | $e) $matrows) )",
    "( (mhelp ($rows $cols | $e) ((matrixrow | $te) | $rest))      (iseg $cols $e $t1 $R)      (incr $rm1 $rows)      (maptrans $t1 $te)      (mhelp ($rm1 $cols | $R) $rest) )",
    "( (mhelp (0 $cols) () ) )",
    "( (itrans ($op | $ARGS) (apply $top | $R) )     (maptrans ($op | $ARGS) ($top | $R)) )",
    "( (maptrans ($x | $r) ($y | $s))     (itrans $x $y)     (maptrans $r $s) )",
    "( (maptrans () ()) )",
    "( (itrans $x ($y) )      (ts_lookup $x $y) )",
    "( (itrans $x (ci $x)) )",
    nullptr,
};

const char* const UNITS_RULES[] = {
    "( (trans (-pair $x (-unit | $up)) (-mult $tx $uprod))      (utrans (0 1 2 3 4 5 6 7) $up $upowers)      (fold -mult $upowers $uprod)      (trans $x $tx) ) ",
    "( (utrans ($i | $r) (0 | $up) $R)      (utrans $r $up $R) )",
    "( (utrans ($i | $r) (1 | $up) ($u | $R))      (utrans $r $up $R)      (ts_lookup_unit $i $u) )",
    "( (utrans ($i | $r) ($p | $up) ((-POWER $u $p) | $R))      (utrans $r $up $R)      (!= $p 0)      (ts_lookup_unit $i $u) )",
    "( (utrans () () ()) )",
    "( (fold $op ($x $y | $r) ($op $x $s))      (fold $op ($y | $r) $s) )",
    "( (fold $op ($x) $x) )",
    "( (trans (-united-value $num $unit) $t)      (trans (-pair $num $unit) $t) )",
    "( (trans (-pair $x (-unit $p | $r)) $tx)      (trans $x $tx) )",
    "( (trans (-symbolic_switch $sym $num) $num) )",
    "( (trans ($f | $a) ($tf | $ta))     (trans $f $tf)     (trans $a $ta) )",
    "( (trans $x $x) )",
    nullptr,
};

const char* const COMPUTE_RULES[] = {
    "( (trans (-COMPUTE $expr (-OVALUE (-ODISP $res -PLACEHOLDER) $unit))          (-EVAL (-express_as $texpr $tunit) (-mult $tres $tunit)) )    (not-placeholder $unit)     (trans ($expr $res $unit) ($texpr $tres $tunit)) )",
    "( (not-placeholder ($x | $r)) )",
    "( (not-placeholder $x)     (!= $x -PLACEHOLDER) )",
    "( (trans (-COMPUTE $expr (-OVALUE (-ODISP $res -PLACEHOLDER) -PLACEHOLDER))         (-EVAL $texpr $tres))    (trans ($expr $res) ($texpr $tres)) )",
    "( (trans (-COMPUTE $expr $res) (-EVAL $te $tr) )     (trans ($expr $res) ($te $tr) ) )",
    "( (trans ($f | $a) ($tf | $ta))     (trans $f $tf)     (trans $a $ta) )",
    "( (trans $x $x) )",
    nullptr,
};

const char* const EXPRESSION_LIST_RULES[] = {
    "( (trans (-EXPR_LIST (-TOP_SEQUENCE $y)) $x)    (id $x (($a | $b) | $c))     (maptrans $x $r1)     (reverse $r1 $y) )",
    "( (trans (-EXPR_LIST $y) $x )     (itrans $x $y) )",
    "( (itrans ($op $A $B $C) ($op $tC $tA $tB))    (member $op (-range_sum -range_product))     (maptrans ($A $B $C) ($tA $tB $tC)) )",
    "( (itrans (-INDEFINTEG (-lambda ($bv) $body)) (-INDEFINTEG $tbody $bv))     (itrans $body $tbody) )",
    "( (itrans (-DERIVATIVE (-lambda ($bv) $expr) $bv) (-DERIVATIVE $bv $texpr))     (itrans $expr $texpr) )",
    "( (itrans (NthDerivative (-lambda ($bv) $expr) $order $bv)          (-NTH_DERIV $torder (-BIND $bv $texpr)))     (maptrans ($order $expr) ($torder $texpr)) )",
    "( (itrans ($lim (-lambda ($bv) $expr) $pt)          ($lim $texpr ($tpt $bv)))     (member $lim (-LIMIT -LIMITPLUS -LIMITMIN))     (maptrans ($expr $pt) ($texpr $tpt)) )",
    "( (itrans (-and $a $b) (-AND $ta $tb))     (maptrans ($a $b) ($ta $tb)) )",
    "( (itrans (-or $a $b) (-OR $ta $tb))     (maptrans ($a $b) ($ta $tb)) )",
    "( (itrans -break -BREAK) )",
    "( (itrans -continue -CONTINUE) )",
    "( (itrans (-return $x) (-RETURN -NULL $tx))     (itrans $x $tx) ) ",
    "( (itrans (-NUMERIC_EVAL $r) $tr)     (maptrans $r $tr) )",
    "( (itrans (-EVAL ($f | $r)) (-DEFINE $td $tlast))     (ts_is_idiotic $f)     (maptrans ($f | $r) $tr)     (splitlast $tr $td $tlast) ) ",
    "( (maptrans ($x | $r) ($x1 | $r1))     (itrans $x $x1)     (maptrans $r $r1) )",
    "( (maptrans () ()) )",
    "( (itrans ($x | $r) $res)    (maptrans ($x | $r) $res) )",
    "( (itrans $x $x) )",
    "( (member $x ($x | $r)) )",
    "( (member $x ($y | $r))    (member $x $r) )",
    "( (splitlast ($x) () $x) )",
    "( (splitlast ($x | $r) ($x | $s) $y)     (splitlast $r $s $y) )",
    "( (r-help $a ($x | $r) $t1 $b ($y | $s) $t2)      (r-help $a $r ($x | $t1) $b $s ($y | $t2)) )",
    "( (r-help $a () $b $b () $a) )",
    "( (reverse $x $y)     (r-help $x $x () $y $y ()) )",
    "( (id $x $x) )",
    nullptr,
};

}  // namespace mathml
