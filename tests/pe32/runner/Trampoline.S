// pe32_call(function, args, count, misalign): calls `function` with `count` 32-bit words from
// `args` pushed as a 32-bit Windows caller pushes them, with the stack pointer at the call
// instruction `misalign` bytes below a 16-byte boundary (a Windows caller keeps 4 bytes only).
// Works for cdecl and stdcall alike: the stack is restored from the frame afterwards. EAX, EDX
// and ST(0) are left as the callee returned them, so the same code serves pe32_call_float.
    .text
    .globl pe32_call
    .globl pe32_call_float
    .type pe32_call, @function
    .type pe32_call_float, @function
pe32_call:
pe32_call_float:
    push %ebp
    mov %esp, %ebp
    push %ebx
    push %esi
    push %edi
    mov 12(%ebp), %esi
    mov 16(%ebp), %ecx
    mov %esp, %ebx
    lea 0(,%ecx,4), %edi
    sub %edi, %ebx
    and $-16, %ebx
    sub 20(%ebp), %ebx
    mov %ebx, %esp
    mov %esp, %edi
    cld
    rep movsl
    mov 8(%ebp), %eax
    call *%eax
    lea -12(%ebp), %esp
    pop %edi
    pop %esi
    pop %ebx
    pop %ebp
    ret
    .size pe32_call, . - pe32_call

// pe32_call_this(function, self, args, count, misalign): the same for a member function as
// mingw's i686 C++ compiles it (thiscall): `self` in ECX, the arguments pushed, the callee pops.
    .globl pe32_call_this
    .type pe32_call_this, @function
pe32_call_this:
    push %ebp
    mov %esp, %ebp
    push %ebx
    push %esi
    push %edi
    mov 16(%ebp), %esi
    mov 20(%ebp), %ecx
    mov %esp, %ebx
    lea 0(,%ecx,4), %edi
    sub %edi, %ebx
    and $-16, %ebx
    sub 24(%ebp), %ebx
    mov %ebx, %esp
    mov %esp, %edi
    cld
    rep movsl
    mov 12(%ebp), %ecx
    mov 8(%ebp), %eax
    call *%eax
    lea -12(%ebp), %esp
    pop %edi
    pop %esi
    pop %ebx
    pop %ebp
    ret
    .size pe32_call_this, . - pe32_call_this

    .section .note.GNU-stack, "", @progbits
